/*
 * Computes the bounds by a scan of every position on each call, and cuts submesh ranges to the
 * index list.
 */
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

SubMesh Mesh::SubMeshRange(int i) const {
  const auto total = static_cast<std::uint32_t>(indices.size());
  if (subMeshes.empty()) return i == 0 ? SubMesh{0, total} : SubMesh{};
  if (i < 0 || i >= static_cast<int>(subMeshes.size())) return {};
  const SubMesh& range = subMeshes[static_cast<size_t>(i)];
  // With 30 indices, a range of 12 from 24 gives 6, and one from 40 gives none; first cannot
  // exceed total, so the subtraction does not wrap.
  const std::uint32_t first = std::min(range.firstIndex, total);
  return {first, std::min(range.indexCount, total - first)};
}

}  // namespace engine
