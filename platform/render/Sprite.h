#pragma once
// A rectangle of a texture, with its pivot and nine-slice border, as the interface and the
// sprite renderer draw it.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  glm::vec4 rect{0.0f};          // x, y, width, height in texture pixels (y from the bottom)
  glm::vec2 pivot{0.5f, 0.5f};   // 0..1 of the rect
  float pixelsPerUnit = 100.0f;  // world size of a sprite renderer's sprite
  glm::vec4 border{0.0f};        // nine-slice insets in pixels: left, bottom, right, top

  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                             std::string name = {});
  glm::vec2 Size() const { return {rect.z, rect.w}; }
};

}  // namespace engine
