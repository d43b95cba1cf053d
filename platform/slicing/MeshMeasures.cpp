/*
 * Measures meshes by summing over their triangles, in double precision so that many small terms do
 * not get lost. Volume and centroid treat each triangle as the base of a signed tetrahedron, whose
 * parts outside the solid cancel when the mesh is closed.
 */
#include "platform/slicing/MeshMeasures.h"

#include <cmath>

namespace engine {

namespace {

template <class Visit>
void ForEachTriangle(const Mesh& mesh, Visit&& visit) {
  const size_t count = mesh.positions.size();
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // Triangles that point past the vertex array are left out of the sums.
    if (a >= count || b >= count || c >= count) continue;
    visit(mesh.positions[a], mesh.positions[b], mesh.positions[c]);
  }
}

}  // namespace

float MeshVolume(const Mesh& mesh) {
  double volume = 0.0;
  ForEachTriangle(mesh, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // Six times the tetrahedron's volume: corners (1,0,0), (0,1,0), (0,0,1) give 1, hence a volume
    // of 1/6.
    volume += static_cast<double>(glm::dot(a, glm::cross(b, c)));
  });
  return static_cast<float>(volume / 6.0);
}

float MeshArea(const Mesh& mesh) {
  double area = 0.0;
  ForEachTriangle(mesh, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    area += static_cast<double>(glm::length(glm::cross(b - a, c - a)));
  });
  return static_cast<float>(area * 0.5);
}

glm::vec3 MeshCentroid(const Mesh& mesh) {
  if (mesh.positions.empty()) return glm::vec3(0.0f);
  // Tetrahedra from a point inside the bounds keep the sums small and precise.
  const glm::vec3 origin = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
  glm::dvec3 weighted(0.0);
  double volume = 0.0;
  ForEachTriangle(mesh, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 pa = a - origin, pb = b - origin, pc = c - origin;
    const double v = static_cast<double>(glm::dot(pa, glm::cross(pb, pc)));
    volume += v;
    // A tetrahedron's centre is the mean of its four corners, and the fourth is the origin here.
    // The missing factor of 6 in v cancels in the final division, as does the sign of an
    // inside-out mesh.
    weighted += v * glm::dvec3(pa + pb + pc) / 4.0;
  });
  if (std::abs(volume) < 1e-12) {
    glm::dvec3 sum(0.0);
    for (const glm::vec3& p : mesh.positions) sum += glm::dvec3(p);
    return glm::vec3(sum / static_cast<double>(mesh.positions.size()));
  }
  return origin + glm::vec3(weighted / volume);
}

}  // namespace engine
