#pragma once
// Base of the 3D colliders. A collider joins the nearest rigid body on its own object or an
// ancestor (the colliders of a body and its children form the body's compound shape); without a
// body it is static level geometry. A trigger detects overlaps and reports them without pushing.
//
// The shape follows the object's lossy scale at the time it is built; the world rebuilds it when
// a setter below changes it, when a mesh changes, or when the object's scale changes.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

class btCollisionShape;

namespace engine {

class ComponentRegistry;
class Rigidbody;
struct ColliderRecord;

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);

  // The body this collider moves with, or nullptr for static geometry.
  Rigidbody* AttachedRigidbody() const;

  // World-space axis-aligned bounds of the shape as it is placed now.
  Bounds GetBounds() const;
  // The point of those bounds nearest to point.
  glm::vec3 ClosestPointOnBounds(glm::vec3 point) const { return GetBounds().ClosestPoint(point); }

  void OnEnable() override;
  void OnDisable() override;

  // For the world: the shape in the collider's own frame (the object's rotation and position,
  // moved by the shape's centre), sized by scale. nullptr when there is nothing to build (a mesh
  // collider without a mesh).
  virtual std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const = 0;
  // The shape's offset from the object in the object's local (scaled) space.
  virtual glm::vec3 ShapeCenter() const { return glm::vec3(0.0f); }
  // True when the shape built last is out of date without a setter having been called (a mesh
  // edited in place).
  virtual bool ShapeOutdated() const { return false; }
  // Why there is no shape to build, for the log (nullptr when that cannot happen).
  virtual const char* MissingShapeReason() const { return nullptr; }

  static void RegisterType(ComponentRegistry& registry);

 protected:
  // Every setter of a shape field calls this so that the world rebuilds the shape.
  void ShapeChanged();
  virtual void OnShapeBuilt() {}

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class Physics;
  ColliderRecord* record_ = nullptr;
  bool isTrigger_ = false;
};

}  // namespace engine
