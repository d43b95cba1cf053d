/*
 * Connects 2D colliders to the current PhysicsWorld2D: enabling adds them, disabling removes them,
 * and setters ask for a rebuild while record_ is set. AttachedRigidbody trusts the record before
 * it searches the hierarchy, whereas GetBounds works from the transform alone and needs no world.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics2DRecords.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
  if (record_) {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->RemoveCollider(*this);
  }
}

void Collider2D::OnEnable() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
    world->AddCollider(*this);
  } else {
    static bool warned = false;
    if (!warned) {
      Log::Warning("{} on '{}' is not simulated: no PhysicsWorld2D is installed (InstallPhysics)",
                   TypeName(), Owner().Name());
      warned = true;
    }
  }
}

void Collider2D::OnDisable() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool isTrigger) {
  if (isTrigger == isTrigger_) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

void Collider2D::SetOffset(glm::vec2 offset) {
  // There is no test for an equal value, unlike in SetIsTrigger, so each call on a registered
  // collider asks for a rebuild.
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (!record_) return;
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->ColliderChanged(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  // For a registered collider a missing body means static geometry, so the ancestors are not
  // searched.
  if (record_) return record_->body ? record_->body->rigidbody : nullptr;
  for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
    for (Rigidbody2D* rigidbody : o->GetComponents<Rigidbody2D>()) {
      if (rigidbody->IsActiveAndEnabled()) return rigidbody;
    }
  }
  return nullptr;
}

Bounds Collider2D::GetBounds() const {
  const Transform& transform = Owner().GetTransform();
  const glm::vec3 scale = transform.LossyScale();
  b2PolygonShape shape;
  // A fresh polygon is built even for a registered collider, so the bounds follow the present
  // scale.
  BuildShape({scale.x, scale.y}, shape);
  // The limits start inverted so that the first vertex replaces both.
  glm::vec2 min(1e30f), max(-1e30f);
  for (int i = 0; i < shape.m_count; ++i) {
    const glm::vec3 local(shape.m_vertices[i].x, shape.m_vertices[i].y, 0.0f);
    // The shape is already scaled: place it by the rigid part of the transform only.
    const glm::vec3 world = transform.Position() + transform.Rotation() * local;
    // Taking the extremes after the turn makes the box grow with rotation: a 1 by 1 square turned
    // 45 degrees about z spans about 1.41.
    min = glm::min(min, glm::vec2(world));
    max = glm::max(max, glm::vec2(world));
  }
  // Without vertices min and max are still inverted, so a point at the object is returned instead.
  if (shape.m_count == 0) return Bounds{transform.Position(), glm::vec3(0.0f)};
  const float z = transform.Position().z;
  return Bounds::FromMinMax({min, z}, {max, z});
}

void Collider2D::RegisterType(ComponentRegistry& registry) {
  registry.Register<Collider2D>("Collider2D")
      .Field("isTrigger", &Collider2D::isTrigger_)
      .Field("offset", &Collider2D::offset_);
}

}  // namespace engine
