#include "platform/slicing/HullBuilder.h"

#include <array>
#include <cmath>

#include <LinearMath/btConvexHullComputer.h>

namespace engine {

namespace {

// Evenly spread directions (a Fibonacci sphere): the support points in these span a hull close
// to the full one.
const std::array<glm::vec3, HullBuilder::kMaximumPoints>& Directions() {
  static const auto directions = [] {
    std::array<glm::vec3, HullBuilder::kMaximumPoints> d{};
    const float golden = 2.39996323f;
    for (size_t i = 0; i < d.size(); ++i) {
      const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(d.size());
      const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
      const float a = golden * static_cast<float>(i);
      d[i] = glm::vec3(r * std::cos(a), y, r * std::sin(a));
    }
    return d;
  }();
  return directions;
}

}  // namespace

std::vector<glm::vec3> HullBuilder::HullPoints(const std::vector<glm::vec3>& positions) {
  std::vector<glm::vec3> points;
  if (positions.size() < 4) return points;
  btConvexHullComputer hull;
  hull.compute(&positions[0].x, static_cast<int>(sizeof(glm::vec3)),
               static_cast<int>(positions.size()), 0.0f, 0.0f);
  const int count = hull.vertices.size();
  if (count < 4) return points;
  if (count <= kMaximumPoints) {
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const btVector3& v = hull.vertices[i];
      points.emplace_back(v.x(), v.y(), v.z());
    }
    return points;
  }
  std::vector<bool> taken(static_cast<size_t>(count), false);
  for (const glm::vec3& direction : Directions()) {
    int best = 0;
    float bestDot = -1e30f;
    for (int i = 0; i < count; ++i) {
      const btVector3& v = hull.vertices[i];
      const float dot = v.x() * direction.x + v.y() * direction.y + v.z() * direction.z;
      if (dot > bestDot) {
        bestDot = dot;
        best = i;
      }
    }
    if (taken[static_cast<size_t>(best)]) continue;
    taken[static_cast<size_t>(best)] = true;
    const btVector3& v = hull.vertices[best];
    points.emplace_back(v.x(), v.y(), v.z());
  }
  return points;
}

Mesh HullBuilder::HullMesh(const std::vector<glm::vec3>& positions) {
  Mesh mesh;
  mesh.name = "hull";
  mesh.positions = HullPoints(positions);
  return mesh;
}

}  // namespace engine
