#pragma once
// What a contact callback receives: the other side of a touching pair, seen from the receiver.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
  glm::vec3 point{0.0f};    // world position, midway between the two surfaces
  glm::vec3 normal{0.0f};   // unit normal pointing from the other collider towards the receiver
  float separation = 0.0f;  // negative while the surfaces overlap
};

struct Collision {
  Handle<Collider> collider;      // the other collider
  Handle<Rigidbody> rigidbody;    // the other collider's body; empty for static geometry
  Handle<Collider> thisCollider;  // the receiver's collider of the pair
  // Velocity of the other body minus the receiver's, both as they were before the step that
  // made the contact (the step's solver has already bounced them apart by the time of the call).
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;  // empty in OnCollisionExit

  // The other collider's object; nullptr once it has been destroyed.
  SceneObject* Object() const;
};

}  // namespace engine
