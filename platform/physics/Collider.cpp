/*
 * Ties a collider's life and edits to the current PhysicsWorld: enabling adds it, disabling
 * removes it, and destruction and shape edits reach the world only while record_ is set. Body
 * lookup and bounds read the record first, and without one fall back to the scene hierarchy and a
 * temporary shape.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (record_) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
  }
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    world->AddCollider(*this);
  } else {
    // The flag is shared by all 3D colliders, so only the first one enabled without a world is
    // named.
    static bool warned = false;
    if (!warned) {
      Log::Warning("{} on '{}' is not simulated: no PhysicsWorld is installed (InstallPhysics)",
                   TypeName(), Owner().Name());
      warned = true;
    }
  }
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger == isTrigger_) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (!record_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // A record settles the answer even when it holds no body. The search below starts at the
  // collider's own object and passes over inactive bodies.
  if (record_) return record_->body ? record_->body->rigidbody : nullptr;
  for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
    for (Rigidbody* rigidbody : o->GetComponents<Rigidbody>()) {
      if (rigidbody->IsActiveAndEnabled()) return rigidbody;
    }
  }
  return nullptr;
}

Bounds Collider::GetBounds() const {
  const Transform& transform = Owner().GetTransform();
  // TransformPoint scales the centre and the shape has its own scale built in, so the placement
  // needs only position and rotation.
  const glm::vec3 center = transform.TransformPoint(ShapeCenter());
  btVector3 min, max;
  const btTransform placed = ToBt(center, transform.Rotation());
  if (record_ && record_->shape) {
    record_->shape->getAabb(placed, min, max);
  } else if (std::unique_ptr<btCollisionShape> shape = BuildShape(transform.LossyScale())) {
    shape->getAabb(placed, min, max);
  } else {
    // With no shape to measure, the bounds shrink to a point.
    return Bounds{center, glm::vec3(0.0f)};
  }
  return Bounds::FromMinMax(ToGlm(min), ToGlm(max));
}

void Collider::RegisterType(ComponentRegistry& registry) {
  registry.Register<Collider>("Collider").Field("isTrigger", &Collider::isTrigger_);
}

}  // namespace engine
