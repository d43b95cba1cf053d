#include "platform/core/Mesh.h"

#include <algorithm>

namespace engine {

glm::vec3 Mesh::BoundsMin() const {
  if (positions.empty()) return glm::vec3(0.0f);
  glm::vec3 lo = positions.front();
  for (const glm::vec3& p : positions) lo = glm::min(lo, p);
  return lo;
}

glm::vec3 Mesh::BoundsMax() const {
  if (positions.empty()) return glm::vec3(0.0f);
  glm::vec3 hi = positions.front();
  for (const glm::vec3& p : positions) hi = glm::max(hi, p);
  return hi;
}

}  // namespace engine
