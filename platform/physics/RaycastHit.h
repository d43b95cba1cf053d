#pragma once
// The result of a ray cast.

#include <glm/glm.hpp>

#include "platform/core/Handle.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // surface normal at the hit, facing the ray's origin
  float distance = 0.0f;   // from the origin along the ray
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;  // empty for static geometry
};

}  // namespace engine
