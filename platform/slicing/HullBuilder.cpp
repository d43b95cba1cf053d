#include "platform/slicing/HullBuilder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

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

// The index of the first of each set of equal positions, in index order. A later copy (a seam's,
// a cap rim's) has the same dot product in every direction, so it is never the first best one,
// and a shard repeats most of its positions. Positions compare bit for bit, so that a NaN sorts
// like any other value; the keys hold x and y, then z and the index.
std::vector<std::uint32_t> FirstCopies(const std::vector<glm::vec3>& positions) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> keys;
  keys.reserve(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const glm::vec3 p = positions[i];
    const std::uint64_t x = std::bit_cast<std::uint32_t>(p.x),
                        y = std::bit_cast<std::uint32_t>(p.y),
                        z = std::bit_cast<std::uint32_t>(p.z);
    keys.emplace_back(x << 32 | y, z << 32 | i);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<std::uint32_t> first;
  for (size_t k = 0; k < keys.size(); ++k) {
    const bool repeat = k > 0 && keys[k].first == keys[k - 1].first &&
                        keys[k].second >> 32 == keys[k - 1].second >> 32;
    if (!repeat) first.push_back(static_cast<std::uint32_t>(keys[k].second));
  }
  std::sort(first.begin(), first.end());
  return first;
}

}  // namespace

std::vector<glm::vec3> HullBuilder::HullPoints(const std::vector<glm::vec3>& positions) {
  std::vector<glm::vec3> points;
  if (positions.size() < 4) return points;
  // The support points in a few dozen directions span a hull close to the full one, and finding
  // them costs one pass per direction, where the full hull of thousands of vertices costs
  // milliseconds. Bullet's hull computer then keeps the ones that are corners.
  std::vector<glm::vec3> supports;
  const std::vector<glm::vec3>* candidates = &positions;
  if (positions.size() > static_cast<size_t>(kMaximumPoints)) {
    const std::vector<std::uint32_t> distinct = FirstCopies(positions);
    std::vector<size_t> chosen;
    chosen.reserve(Directions().size());
    for (const glm::vec3& direction : Directions()) {
      size_t best = distinct[0];
      float bestDot = glm::dot(positions[best], direction);
      for (size_t k = 1; k < distinct.size(); ++k) {
        const size_t i = distinct[k];
        const float dot = glm::dot(positions[i], direction);
        if (dot > bestDot) {
          bestDot = dot;
          best = i;
        }
      }
      if (std::find(chosen.begin(), chosen.end(), best) == chosen.end()) chosen.push_back(best);
    }
    supports.reserve(chosen.size());
    for (size_t i : chosen) supports.push_back(positions[i]);
    candidates = &supports;
  }
  if (candidates->size() < 4) return points;
  // One computer per thread, kept: a shatter builds dozens of hulls, and a fresh computer grows
  // its result arrays from nothing every time. Its result depends on the input alone.
  thread_local btConvexHullComputer hull;
  hull.compute(&(*candidates)[0].x, static_cast<int>(sizeof(glm::vec3)),
               static_cast<int>(candidates->size()), 0.0f, 0.0f);
  points.reserve(static_cast<size_t>(hull.vertices.size()));
  for (int i = 0; i < hull.vertices.size(); ++i) {
    const btVector3& v = hull.vertices[i];
    points.emplace_back(v.x(), v.y(), v.z());
  }
  if (points.size() < 4) points.clear();
  return points;
}

Mesh HullBuilder::HullMesh(const std::vector<glm::vec3>& positions) {
  Mesh mesh;
  mesh.name = "hull";
  mesh.positions = HullPoints(positions);
  return mesh;
}

}  // namespace engine
