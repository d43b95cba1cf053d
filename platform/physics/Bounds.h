#pragma once
// An axis-aligned box in world space, as colliders report it.

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  glm::vec3 Size() const { return extents * 2.0f; }
  bool Contains(glm::vec3 point) const {
    return glm::all(glm::greaterThanEqual(point, Min())) &&
           glm::all(glm::lessThanEqual(point, Max()));
  }
  // The point of the box nearest to point (point itself when inside).
  glm::vec3 ClosestPoint(glm::vec3 point) const { return glm::clamp(point, Min(), Max()); }
};

}  // namespace engine
