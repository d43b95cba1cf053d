#pragma once
// Draws a sprite as a quad in its object's xy plane: sprite pixels / pixels per unit in world
// units, placed by the sprite's pivot, tinted by its colour, unlit and blended.

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/RenderComponent.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer : public RenderComponent {
 public:
  std::shared_ptr<Sprite> sprite;
  glm::vec4 colour{1.0f};
  bool flipX = false;
  bool flipY = false;

  // The sprite colour, not the material's: fades and flashes never copy the material.
  glm::vec4 TintColour() const override { return colour; }
  void SetTintColour(glm::vec4 tint) override { colour = tint; }

  void Collect(FrameBuilder& builder) override;

 protected:
  const std::shared_ptr<Material>& DefaultMaterial() const override {
    return Material::DefaultUnlit();
  }

 private:
  std::vector<RenderVertex> vertices_;
};

}  // namespace engine
