#pragma once
// Bullet's narrow phase for a pair of convex shapes where one side is a trigger. Internal to
// platform/physics.
//
// A trigger only asks whether the shapes touch, but Bullet's convex algorithms work out the
// full contact: a limb inside an enemy's sensing volume is a deep penetration, which runs
// EPA on every step (most of the narrow phase of a fight). This answers with one distance
// query between the shapes' cores (GJK only) and leaves one point in its manifold while the
// shapes are within the contact threshold, none otherwise, as the contact tracker reads them.

#include <btBulletCollisionCommon.h>

namespace engine {

class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
 public:
  explicit TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
      : btCollisionAlgorithm(info) {}
  ~TriggerOverlapAlgorithm() override;

  // Whether this algorithm takes the pair: convex shapes, one side a trigger, contact points
  // asked for, and a manifold of its own (shared ones belong to a compound's or a mesh's walk).
  static bool Takes(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b,
                    const btPersistentManifold* shared, ebtDispatcherQueryType query);

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_ = nullptr;
};

}  // namespace engine
