#pragma once
// World settings and pair rules of 2D physics. With no PhysicsWorld2D installed these do nothing.

#include <glm/glm.hpp>

namespace engine {

class Collider2D;

class Physics2D {
 public:
  // Stops (or, with ignore false, restores) contacts between two colliders that are in the
  // world. The rule lasts until one of them leaves it.
  static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

  static glm::vec2 Gravity();
  static void SetGravity(glm::vec2 gravity);
};

}  // namespace engine
