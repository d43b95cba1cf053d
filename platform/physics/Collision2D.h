#pragma once
// What a 2D contact callback receives, seen from the receiver.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};  // unit, pointing from the other collider towards the receiver
};

struct Collision2D {
  Handle<Collider2D> collider;       // the other collider
  Handle<Rigidbody2D> rigidbody;     // the other collider's body; empty for static geometry
  Handle<Collider2D> otherCollider;  // the receiver's collider of the pair
  glm::vec2 relativeVelocity{0.0f};  // other's velocity minus the receiver's, before the step
  std::vector<ContactPoint2D> contacts;

  SceneObject* Object() const;  // the other collider's object; nullptr once destroyed
};

}  // namespace engine
