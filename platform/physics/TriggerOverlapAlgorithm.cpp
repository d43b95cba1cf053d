/*
 * Answers whether a trigger and another convex shape touch, writing at most one contact point per
 * call. Takes decides which pairs qualify, and processCollision relies on its checks. The manifold
 * is created on first use, emptied and refilled on each call, and released with the algorithm.
 */
#include "platform/physics/TriggerOverlapAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {

namespace {

bool IsTrigger(const btCollisionObjectWrapper& side) {
  return (side.getCollisionObject()->getCollisionFlags() &
          btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

}  // namespace

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

bool TriggerOverlapAlgorithm::Takes(const btCollisionObjectWrapper& a,
                                    const btCollisionObjectWrapper& b,
                                    const btPersistentManifold* shared,
                                    ebtDispatcherQueryType query) {
  // The convex test is what makes the casts to btConvexShape in processCollision valid.
  return query == BT_CONTACT_POINT_ALGORITHMS && !shared && (IsTrigger(a) || IsTrigger(b)) &&
         a.getCollisionShape()->isConvex() && b.getCollisionShape()->isConvex();
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                               const btCollisionObjectWrapper* b,
                                               const btDispatcherInfo&, btManifoldResult* result) {
  if (!manifold_) {
    manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
  }
  result->setPersistentManifold(manifold_);
  // The manifold outlives the call, so last time's point must go first; leaving without adding one
  // then means no touch.
  manifold_->clearManifold();

  const auto* shapeA = static_cast<const btConvexShape*>(a->getCollisionShape());
  const auto* shapeB = static_cast<const btConvexShape*>(b->getCollisionShape());
  const btTransform& placeA = a->getWorldTransform();
  const btTransform& placeB = b->getWorldTransform();
  // The query runs on the cores; each shape's margin lies around its core.
  btGjkEpaSolver2::sResults cores;
  const btVector3 guess = placeB.getOrigin() - placeA.getOrigin();
  btScalar distance = 0.0f;
  // These defaults stand when the cores overlap: distance 0 still counts as touching, though
  // normal and point are only nominal.
  btVector3 normalOnB(0.0f, 1.0f, 0.0f);
  btVector3 pointOnB = (placeA.getOrigin() + placeB.getOrigin()) * 0.5f;
  if (btGjkEpaSolver2::Distance(shapeA, placeA, shapeB, placeB, guess, cores)) {
    const btVector3 between = cores.witnesses[0] - cores.witnesses[1];
    const btScalar length = between.length();
    // Cores that just touch have no direction between them, so the default normal is kept.
    if (length > SIMD_EPSILON) normalOnB = between / length;
    // For two spheres of radius 0.5 with centres 0.9 apart, the cores are points: 0.9 - 0.5 - 0.5
    // = -0.1, an overlap.
    distance = length - shapeA->getMargin() - shapeB->getMargin();
    pointOnB = cores.witnesses[1] + normalOnB * shapeB->getMargin();
  } else if (cores.status != btGjkEpaSolver2::sResults::Penetrating &&
             !btGjkEpaSolver2::Penetration(shapeA, placeA, shapeB, placeB, guess, cores)) {
    // GJK gave up (degenerate shapes); the full query decides.
    return;
  }
  // The cores overlap, or the shapes are close: one point tells the tracker they touch.
  if (distance < manifold_->getContactBreakingThreshold()) {
    result->addContactPoint(normalOnB, pointOnB, distance);
  }
}

}  // namespace engine
