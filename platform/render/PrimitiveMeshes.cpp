/*
 * Builds simple meshes centred on the origin, in code. Cube and Quad are put together from
 * AddFace, while Sphere and Cylinder lay out rows of vertices and join neighbours with triangles.
 * All of them wind counter-clockwise seen from outside, and a vertex is repeated wherever its
 * normal or texture coordinate has to differ. ByPath picks a mesh by its resource name.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// right and up are half edges, so the face is twice as long each way. They must be neither zero
// nor parallel, or the normal has no length to divide by.
void AddFace(Mesh& mesh, glm::vec3 centre, glm::vec3 right, glm::vec3 up) {
  // Outward normal is right x up; corners go counter-clockwise seen from outside.
  const glm::vec3 normal = glm::normalize(glm::cross(right, up));
  // Taken before the corners are added, so that a mesh can collect several faces and each one's
  // indices point at its own four corners.
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  const glm::vec3 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                centre - right + up};
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    mesh.positions.push_back(corners[i]);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uvs[i]);
  }
  for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + k);
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Cube(glm::vec3 size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Cube";
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
  // The arguments are chosen so that right x up points away from the centre: here -x cross y gives
  // -z. Swapping or negating one alone turns the face inside out. Six faces with their own corners
  // make 24 vertices, which keeps the edges sharp.
  AddFace(*mesh, -z, -x, y);  // the face toward the camera
  AddFace(*mesh, z, x, y);
  AddFace(*mesh, x, -z, y);
  AddFace(*mesh, -x, z, y);
  AddFace(*mesh, y, x, -z);
  AddFace(*mesh, -y, x, z);
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Quad(glm::vec2 size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Quad";
  // With right along -x the normal is -z, so the quad faces the same way as the cube's first face.
  // AddFace lets u grow along right, towards -x, which is why it is mirrored afterwards.
  AddFace(*mesh, glm::vec3(0.0f), glm::vec3(-size.x * 0.5f, 0, 0), glm::vec3(0, size.y * 0.5f, 0));
  // Texture reads left to right as seen from the camera.
  for (glm::vec2& uv : mesh->uvs) uv.x = 1.0f - uv.x;
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Sphere(float diameter, int segments) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Sphere";
  // At least 4 segments give at least 2 rings; an odd count rounds down, so 5 segments also make 2
  // rings.
  segments = std::max(segments, 4);
  const int rings = segments / 2;
  const float radius = diameter * 0.5f;
  for (int r = 0; r <= rings; ++r) {
    const float polar = glm::pi<float>() * r / rings;
    // Runs one past the last segment: the seam's vertices are doubled so that u can reach 1 there
    // instead of jumping back to 0. With 4 segments this makes 3 rows of 5 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float around = glm::two_pi<float>() * s / segments;
      const glm::vec3 n(std::sin(polar) * std::cos(around), std::cos(polar),
                        std::sin(polar) * std::sin(around));
      mesh->positions.push_back(n * radius);
      mesh->normals.push_back(n);
      mesh->uvs.push_back({static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<std::uint32_t>(r * row + s);
      const auto b = static_cast<std::uint32_t>((r + 1) * row + s);
      // At the poles a row's vertices share one point, so one triangle of each pair there has no
      // area.
      for (std::uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) mesh->indices.push_back(i);
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder(float diameter, float height, int segments) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Cylinder";
  segments = std::max(segments, 3);
  const float radius = diameter * 0.5f;
  const float half = height * 0.5f;
  for (int s = 0; s <= segments; ++s) {
    const float around = glm::two_pi<float>() * s / segments;
    const glm::vec3 n(std::cos(around), 0.0f, std::sin(around));
    // Bottom first, then top: column s has its bottom vertex at 2s and its top one at 2s + 1,
    // which the side indices below count on.
    for (float y : {-half, half}) {
      mesh->positions.push_back(n * radius + glm::vec3(0, y, 0));
      mesh->normals.push_back(n);
      mesh->uvs.push_back({static_cast<float>(s) / segments, y > 0 ? 1.0f : 0.0f});
    }
  }
  for (int s = 0; s < segments; ++s) {
    const auto a = static_cast<std::uint32_t>(2 * s);
    for (std::uint32_t i : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) mesh->indices.push_back(i);
  }
  // The caps get their own rim vertices, because the side's normals point outward and theirs
  // straight up or down.
  for (float y : {-half, half}) {
    const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
    const auto centre = static_cast<std::uint32_t>(mesh->positions.size());
    mesh->positions.push_back({0, y, 0});
    mesh->normals.push_back(n);
    mesh->uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      const float around = glm::two_pi<float>() * s / segments;
      mesh->positions.push_back({std::cos(around) * radius, y, std::sin(around) * radius});
      mesh->normals.push_back(n);
      mesh->uvs.push_back({0.5f + 0.5f * std::cos(around), 0.5f + 0.5f * std::sin(around)});
    }
    for (int s = 0; s < segments; ++s) {
      const auto a = centre + 1 + static_cast<std::uint32_t>(s);
      // The two caps are seen from opposite sides, so the same rim order needs opposite winding to
      // face outward.
      if (y > 0) {
        for (std::uint32_t i : {centre, a + 1, a}) mesh->indices.push_back(i);
      } else {
        for (std::uint32_t i : {centre, a, a + 1}) mesh->indices.push_back(i);
      }
    }
  }
  return mesh;
}

// Names must match exactly, case included. A known one gives a new mesh in its default size on
// each call, and an unknown one gives null, which the caller must handle.
std::shared_ptr<Mesh> PrimitiveMeshes::ByPath(const std::string& resourcePath) {
  if (resourcePath == "builtin/Cube") return Cube();
  if (resourcePath == "builtin/Quad") return Quad();
  if (resourcePath == "builtin/Sphere") return Sphere();
  if (resourcePath == "builtin/Cylinder") return Cylinder();
  return nullptr;
}

}  // namespace engine
