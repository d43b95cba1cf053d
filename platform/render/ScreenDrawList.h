#pragma once
// Screen-space triangles drawn over the 3D scene: the interface canvas and the ad overlays fill
// one of these each frame through an overlay source registered with the renderer.
// Positions are screen pixels, origin at the bottom-left, y up.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace engine {

struct ScreenVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 colour;
};

struct ScreenDrawBatch {
  std::shared_ptr<Texture> texture;  // never null; Texture::White() for flat colour
  glm::ivec4 clip{0, 0, -1, -1};     // x, y, width, height in pixels; negative width: no clip
  bool alphaTexture = false;         // the texture's alpha is coverage (font atlases)
  std::vector<ScreenVertex> vertices;
  std::vector<std::uint32_t> indices;
};

class ScreenDrawList {
 public:
  // Corners in order bottom-left, bottom-right, top-right, top-left; uv likewise.
  void AddQuad(const std::shared_ptr<Texture>& texture, const glm::vec2 corners[4],
               const glm::vec2 uvs[4], glm::vec4 colour, glm::ivec4 clip = {0, 0, -1, -1},
               bool alphaTexture = false);
  void AddTriangles(const std::shared_ptr<Texture>& texture,
                    const std::vector<ScreenVertex>& vertices,
                    const std::vector<std::uint32_t>& indices, glm::ivec4 clip = {0, 0, -1, -1},
                    bool alphaTexture = false);
  // Adds what another list holds, on top of what this one holds.
  void Append(const ScreenDrawList& other);
  // Empties the list but keeps each batch's storage: the next frame fills the same vectors
  // instead of allocating them again.
  void Clear();
  std::span<const ScreenDrawBatch> Batches() const { return {batches_.data(), used_}; }

 private:
  ScreenDrawBatch& BatchFor(const std::shared_ptr<Texture>& texture, glm::ivec4 clip,
                            bool alphaTexture);
  std::vector<ScreenDrawBatch> batches_;  // the first used_ are this frame's
  size_t used_ = 0;
};

// Something that draws over the scene each frame (the canvas, the ad overlays). Higher order
// draws later, on top.
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  virtual void DrawOverlay(ScreenDrawList& list, glm::ivec2 screenPixels) = 0;
  virtual int OverlayOrder() const { return 0; }
};

}  // namespace engine
