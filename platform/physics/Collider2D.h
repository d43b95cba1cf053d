#pragma once
// Base of the 2D colliders (Box2D fixtures). A collider joins the nearest 2D body on its object
// or an ancestor; without one it is static geometry. Positions use x and y of the objects; z is
// ignored, and only the turn about z counts.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

class b2Shape;
class b2PolygonShape;

namespace engine {

class ComponentRegistry;
class Rigidbody2D;
struct Collider2DRecord;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  glm::vec2 Offset() const { return offset_; }
  void SetOffset(glm::vec2 offset);

  Rigidbody2D* AttachedRigidbody() const;

  // World bounds (z extent 0, at the object's z).
  Bounds GetBounds() const;

  void OnEnable() override;
  void OnDisable() override;

  // For the world: the shape in the frame of the collider's object turned about z only, with
  // the given scale, around offset; placement relative to the body is the world's business.
  virtual void BuildShape(glm::vec2 scale, b2PolygonShape& shape) const = 0;

  static void RegisterType(ComponentRegistry& registry);

 protected:
  void ShapeChanged();

 private:
  friend class PhysicsWorld2D;
  friend class Physics2D;
  Collider2DRecord* record_ = nullptr;
  bool isTrigger_ = false;
  glm::vec2 offset_{0.0f};
};

}  // namespace engine
