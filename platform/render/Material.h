#pragma once
// How a surface looks: a colour, a main texture, named float properties and the shading kind.
// Renderers share a material asset until one asks for its own copy (MeshRenderer::material()),
// so greying one enemy leaves every other enemy that uses the asset as it was.
//
// Properties the shaders read:
//   "_EffectAmount"  0..1, flashes the surface toward "_EffectColour" (white by default) and
//                    brightens its rim; 1 is the lost player's look.

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace engine {

enum class Shading { Lit, Unlit };

class Material {
 public:
  std::string name;
  Shading shading = Shading::Lit;
  glm::vec4 colour{1.0f};
  std::shared_ptr<Texture> mainTexture;  // null draws as white
  bool transparent = false;              // blended and drawn after the opaque surfaces
  std::map<std::string, float> floats;
  glm::vec4 effectColour{1.0f};

  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  bool HasFloat(const std::string& property) const { return floats.count(property) != 0; }

  // A copy that changes independently (the name gets " (Instance)" as a hint in logs).
  std::shared_ptr<Material> Clone() const;

  // Blended when marked so or when its colour is see-through.
  bool Blended() const { return transparent || colour.a < 1.0f; }

  static const std::shared_ptr<Material>& DefaultLit();
  // Sprites, particles and lines: unlit and blended.
  static const std::shared_ptr<Material>& DefaultUnlit();
};

}  // namespace engine
