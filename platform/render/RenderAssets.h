#pragma once
// Loaders for the render asset kinds, by resource path:
//   Texture   "Textures/coin"  -> Textures/coin.png
//   Sprite    "Sprites/arrow"  -> Sprites/arrow.sprite.json when present, else Sprites/arrow.png
//             whole; the JSON gives {"texture", "rect", "pivot", "pixelsPerUnit", "border"}
//   Mesh      "builtin/Cube" (also Quad, Sphere, Cylinder), or "Meshes/axe" -> .mesh.json
//   Material  "Materials/Body" -> Materials/Body.material.json

#include <memory>
#include <string>

#include "platform/core/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace engine {

class RenderAssets {
 public:
  static void InstallLoaders();

  static std::shared_ptr<Texture> LoadTexture(const std::string& path, std::string* error);
  static std::shared_ptr<Sprite> LoadSprite(const std::string& path, std::string* error);
  static std::shared_ptr<Mesh> LoadMesh(const std::string& path, std::string* error);
  static std::shared_ptr<Material> LoadMaterial(const std::string& path, std::string* error);
};

}  // namespace engine
