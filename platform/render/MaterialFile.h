#pragma once
// The material asset format ("Materials/Body" is assets/Materials/Body.material.json):
//   {"shader": "Lit" | "Unlit", "colour": [r, g, b, a], "mainTexture": "Textures/skin_0",
//    "transparent": false, "effectColour": [1, 1, 1, 1], "floats": {"_EffectAmount": 0}}
// Every member is optional.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/Material.h"

namespace engine {

class MaterialFile {
 public:
  static std::shared_ptr<Material> Parse(const nlohmann::json& json, const std::string& file,
                                         std::string* error);
  static std::shared_ptr<Material> Load(const std::string& file, std::string* error);
};

}  // namespace engine
