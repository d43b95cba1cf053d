#pragma once
// The mesh asset format ("Meshes/axe" is assets/Meshes/axe.mesh.json):
//   {
//     "positions": [[x, y, z], ...],            required, at least 3
//     "indices":   [i0, i1, i2, ...],           required, three per triangle
//     "normals":   [[x, y, z], ...],            optional, one per position
//     "uvs":       [[u, v], ...],               optional, one per position
//     "colours":   [[r, g, b, a], ...],         optional, one per position
//     "skin":      [{"bones": [..], "weights": [..]}, ...]   optional, up to 4 each
//     "bindPoses": [[16 numbers, column by column], ...]     one per bone when skinned
//   }
// Errors name the file and the member, and the mesh is not loaded.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Mesh.h"

namespace engine {

class MeshFile {
 public:
  static std::shared_ptr<Mesh> Parse(const nlohmann::json& json, const std::string& file,
                                     std::string* error);
  static std::shared_ptr<Mesh> Load(const std::string& file, std::string* error);
  static nlohmann::json Write(const Mesh& mesh);
};

}  // namespace engine
