#pragma once
// The convex hull of a piece for its collider, of at most kMaximumPoints corners (more make
// Bullet slow and jittery): the extreme vertices in as many spread directions, whose hull
// Bullet's hull computer builds. Thread-safe.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"

namespace engine {

class HullBuilder {
 public:
  static constexpr int kMaximumPoints = 42;

  // The hull's corner points (empty for fewer than four non-coplanar positions).
  static std::vector<glm::vec3> HullPoints(const std::vector<glm::vec3>& positions);
  // A mesh of the hull's corners, what a convex MeshCollider takes.
  static Mesh HullMesh(const std::vector<glm::vec3>& positions);
};

}  // namespace engine
