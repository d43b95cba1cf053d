#include "platform/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/TriggerOverlapAlgorithm.h"

namespace engine {

namespace {

// Bullet's child-pair hooks are process globals without a context pointer; only one world
// simulates at a time (one engine per process), and it registers itself here.
const BulletWorld* gActiveWorld = nullptr;

bool ChildPairHook(const btCollisionShape* a, const btCollisionShape* b) {
  return !gActiveWorld || !a || !b || gActiveWorld->ChildPairCounts(*a, *b);
}

struct PairSide {
  const BodyRecord* body = nullptr;
  bool known = false;
  bool dynamic = false;
  bool trigger = false;
  std::uint32_t layers = 0;
  std::uint32_t touches = 0;
};

// touches is left 0 without a matrix (the broadphase rule does not need it).
PairSide SideOf(const btCollisionObject& object, const LayerCollisionMatrix* matrix) {
  PairSide side;
  if (object.getUserIndex() == kBodyRecord) {
    const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
    side.body = body;
    side.known = true;
    side.dynamic = body->dynamic;
    side.layers = body->layerMask;
    side.touches = body->touchMask;
  } else if (object.getUserIndex() == kStandaloneRecord) {
    const auto* collider = static_cast<const ColliderRecord*>(object.getUserPointer());
    side.body = collider->body;
    side.known = true;
    side.trigger = collider->trigger;
    side.layers = 1u << (collider->layer & 31);
    if (matrix) side.touches = matrix->Row(collider->layer);
  }
  return side;
}

// The part of the rules that never changes while both objects stay in the world.
bool BroadphaseRule(const PairSide& a, const PairSide& b) {
  if (!a.known || !b.known) return true;
  if (a.body && a.body == b.body) return false;
  return a.body || b.body;
}

// Bullet clears its pools of contact manifolds and pair algorithms when the world is made (4 MB
// at its sizes of 4,096 each, most of the world's making). A level keeps far fewer pairs in
// touch; past the pools Bullet takes memory from the heap, with the same results.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

}  // namespace

BulletWorld::BulletWorld(const LayerCollisionMatrix& layers)
    : layers_(layers),
      config_(PoolSizes()),
      dispatcher_(&config_, *this),
      world_(&dispatcher_, &broadphase_, &solver_, &config_) {
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  // Static geometry is placed by hand when it moves; Bullet then refreshes only moving bounds.
  world_.setForceUpdateAllAabbs(false);
  gActiveWorld = this;
  gCompoundChildShapePairCallback = ChildPairHook;
  gCompoundCompoundChildShapePairCallback = ChildPairHook;
}

BulletWorld::~BulletWorld() {
  if (gActiveWorld == this) gActiveWorld = nullptr;
}

bool BulletWorld::PairCounts(const btCollisionObject& a, const btCollisionObject& b) const {
  const PairSide sa = SideOf(a, &layers_);
  const PairSide sb = SideOf(b, &layers_);
  if (!BroadphaseRule(sa, sb)) return false;
  if (!sa.known || !sb.known) return true;
  if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
  return (sa.touches & sb.layers) != 0 && (sb.touches & sa.layers) != 0;
}

bool BulletWorld::ChildPairCounts(const btCollisionShape& a, const btCollisionShape& b) const {
  const auto* ra = static_cast<const ColliderRecord*>(a.getUserPointer());
  const auto* rb = static_cast<const ColliderRecord*>(b.getUserPointer());
  return !ra || !rb || layers_.Collides(ra->layer, rb->layer);
}

bool BulletWorld::BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                            btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (!a || !b) return true;
  return BroadphaseRule(SideOf(*a, nullptr), SideOf(*b, nullptr));
}

bool BulletWorld::FilteringDispatcher::needsCollision(const btCollisionObject* a,
                                                      const btCollisionObject* b) {
  return btCollisionDispatcher::needsCollision(a, b) && owner_.PairCounts(*a, *b);
}

bool BulletWorld::FilteringDispatcher::needsResponse(const btCollisionObject* a,
                                                     const btCollisionObject* b) {
  return btCollisionDispatcher::needsResponse(a, b) && owner_.PairCounts(*a, *b);
}

btCollisionAlgorithm* BulletWorld::FilteringDispatcher::findAlgorithm(
    const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
    btPersistentManifold* shared, ebtDispatcherQueryType query) {
  if (!TriggerOverlapAlgorithm::Takes(*a, *b, shared, query)) {
    return btCollisionDispatcher::findAlgorithm(a, b, shared, query);
  }
  btCollisionAlgorithmConstructionInfo info;
  info.m_dispatcher1 = this;
  return new (allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm)))
      TriggerOverlapAlgorithm(info);
}

}  // namespace engine
