#pragma once
// Meshes made by code, with normals and UVs, centred on the origin and facing the camera (-z)
// where they are flat. Level templates name them as "builtin/Cube", "builtin/Quad",
// "builtin/Sphere" and "builtin/Cylinder" (unit size).

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"

namespace engine {

class PrimitiveMeshes {
 public:
  static std::shared_ptr<Mesh> Cube(glm::vec3 size = glm::vec3(1.0f));
  static std::shared_ptr<Mesh> Quad(glm::vec2 size = glm::vec2(1.0f));
  static std::shared_ptr<Mesh> Sphere(float diameter = 1.0f, int segments = 16);
  // Along y.
  static std::shared_ptr<Mesh> Cylinder(float diameter = 1.0f, float height = 1.0f,
                                        int segments = 16);

  // The builtin mesh a resource path names, or null.
  static std::shared_ptr<Mesh> ByPath(const std::string& resourcePath);
};

}  // namespace engine
