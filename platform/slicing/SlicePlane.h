#pragma once
// A cutting plane: the points x with dot(normal, x - point) == 0. The positive side is the one
// the normal points to.

#include <glm/glm.hpp>

namespace engine {

struct SlicePlane {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length once Normalised()

  float Distance(glm::vec3 position) const { return glm::dot(normal, position - point); }

  // The same plane with a unit normal; a zero normal stays zero (it cuts nothing).
  SlicePlane Normalised() const {
    const float length = glm::length(normal);
    return {point, length > 0.0f ? normal / length : glm::vec3(0.0f)};
  }

  // The same plane in the space that toSpace maps into (world to an object's local space, say).
  // Normals map by the inverse transpose, so non-uniform scale keeps the plane where it was.
  SlicePlane Transformed(const glm::mat4& toSpace) const {
    const glm::vec3 mappedPoint = glm::vec3(toSpace * glm::vec4(point, 1.0f));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toSpace)));
    return SlicePlane{mappedPoint, normalMatrix * normal}.Normalised();
  }
};

}  // namespace engine
