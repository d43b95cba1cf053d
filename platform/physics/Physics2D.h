#pragma once
// World settings and pair rules of 2D physics. With no PhysicsWorld2D installed these do nothing.

#include <limits>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};  // of the surface hit, facing the ray's origin
  float distance = 0.0f;
  Handle<Collider2D> collider;
  Handle<Rigidbody2D> rigidbody;  // empty for static geometry
};

class Physics2D {
 public:
  static constexpr unsigned kAllLayers = ~0u;

  // The nearest 2D collider on layerMask along the ray within distance; triggers included
  // unless hitTriggers is false. A collider that contains the origin is not hit.
  static bool Raycast(glm::vec2 origin, glm::vec2 direction,
                      float distance = std::numeric_limits<float>::infinity(),
                      unsigned layerMask = kAllLayers, RaycastHit2D* hit = nullptr,
                      bool hitTriggers = true);

  // Stops (or, with ignore false, restores) contacts between two colliders that are in the
  // world. The rule lasts until one of them leaves it.
  static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

  static glm::vec2 Gravity();
  static void SetGravity(glm::vec2 gravity);
};

}  // namespace engine
