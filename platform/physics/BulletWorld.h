#pragma once
// The Bullet objects of one 3D world and the rules that decide which pairs Bullet looks at.
// Internal to platform/physics.
//
// Which pairs count (checked again every step, so layer changes and kinematic switches take
// effect at once): never two colliders of one body; never two colliders without a body; a solid
// pair only when one side is a dynamic body; a trigger pair when either side has a body; and
// only layers that the collision matrix lets touch (per child for compounds of mixed layers).

#include <btBulletDynamicsCommon.h>

#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/VectorConstraintSolver.h"

namespace engine {

class BulletWorld {
 public:
  explicit BulletWorld(const LayerCollisionMatrix& layers);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& World() { return world_; }
  btCollisionDispatcher& Dispatcher() { return dispatcher_; }

  // The rules above for two objects of this world.
  bool PairCounts(const btCollisionObject& a, const btCollisionObject& b) const;
  bool ChildPairCounts(const btCollisionShape& a, const btCollisionShape& b) const;

 private:
  class BroadphaseFilter : public btOverlapFilterCallback {
   public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
  };
  class FilteringDispatcher : public btCollisionDispatcher {
   public:
    FilteringDispatcher(btCollisionConfiguration* config, const BulletWorld& owner)
        : btCollisionDispatcher(config), owner_(owner) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a,
                                        const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared,
                                        ebtDispatcherQueryType query) override;

   private:
    const BulletWorld& owner_;
  };

  const LayerCollisionMatrix& layers_;
  btDefaultCollisionConfiguration config_;
  FilteringDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  VectorConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  BroadphaseFilter filter_;
};

}  // namespace engine
