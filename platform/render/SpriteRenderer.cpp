/*
 * Turns the sprite into a quad of four vertices and submits it as one blended item per Collect.
 * The pixel rect gives both the quad's size, through pixelsPerUnit, and its texture coordinates.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/FrameBuilder.h"

namespace engine {

void SpriteRenderer::Collect(FrameBuilder& builder) {
  // pixelsPerUnit is a divisor below, so zero or less draws nothing.
  if (!sprite || !sprite->texture || sprite->pixelsPerUnit <= 0.0f || colour.a <= 0.0f) return;
  const Texture& texture = *sprite->texture;
  const glm::vec2 size = sprite->Size() / sprite->pixelsPerUnit;
  // Puts the pivot on the local origin: 200 x 100 pixels at 100 per unit with a central pivot span
  // -1..1 by -0.5..0.5.
  const glm::vec2 low = -sprite->pivot * size;
  const glm::vec2 high = low + size;
  const glm::vec2 texel(1.0f / static_cast<float>(std::max(texture.Width(), 1)),
                        1.0f / static_cast<float>(std::max(texture.Height(), 1)));
  glm::vec2 uvLow = glm::vec2(sprite->rect.x, sprite->rect.y) * texel;
  glm::vec2 uvHigh = uvLow + sprite->Size() * texel;
  // Flips swap texture coordinates only, so the quad stays in place even when the pivot is off
  // centre.
  if (flipX) std::swap(uvLow.x, uvHigh.x);
  if (flipY) std::swap(uvLow.y, uvHigh.y);

  const glm::vec3 normal(0.0f, 0.0f, -1.0f);
  vertices_ = {{{low.x, low.y, 0.0f}, normal, {uvLow.x, uvLow.y}, colour},
               {{high.x, low.y, 0.0f}, normal, {uvHigh.x, uvLow.y}, colour},
               {{high.x, high.y, 0.0f}, normal, {uvHigh.x, uvHigh.y}, colour},
               {{low.x, high.y, 0.0f}, normal, {uvLow.x, uvHigh.y}, colour}};
  static const std::vector<std::uint32_t> kQuad = {0, 1, 2, 0, 2, 3};

  DrawItem item = builder.MakeItem(DrawnMaterial(), glm::vec4(1.0f),
                                   GetTransform().LocalToWorldMatrix(), sortingOrder);
  item.texture = sprite->texture;
  item.blended = true;
  builder.Submit(std::move(item), vertices_, kQuad);
}

}  // namespace engine
