#pragma once
// Screen-space triangles drawn over the 3D scene: the interface canvas and the ad overlays keep
// these (a graphic's triangles, a banner's) and hand them to the renderer each frame through an
// overlay source registered with it. Positions are screen pixels, origin at the bottom-left, y up.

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

  // Takes another value whenever the list's triangles change, never the value any list had
  // before: a reader that kept what a list held can tell at a glance that it still holds it.
  std::uint64_t Version() const { return version_; }

 private:
  ScreenDrawBatch& BatchFor(const std::shared_ptr<Texture>& texture, glm::ivec4 clip,
                            bool alphaTexture);
  void Changed() { version_ = ++lastVersion_; }

  std::vector<ScreenDrawBatch> batches_;  // the first used_ are this frame's
  size_t used_ = 0;
  std::uint64_t version_ = 0;  // an empty list that never changed is 0
  static inline std::uint64_t lastVersion_ = 0;
};

// The lists the overlay sources hand over for one frame, bottom first. Each list stays its
// source's own and unchanged until the frame has been built from them.
class OverlayParts {
 public:
  void Add(const ScreenDrawList& part) { parts_.push_back(&part); }
  void Clear() { parts_.clear(); }
  const std::vector<const ScreenDrawList*>& Lists() const { return parts_; }
  // All of them as one list, on top of what the list holds.
  void AppendTo(ScreenDrawList& list) const;

 private:
  std::vector<const ScreenDrawList*> parts_;
};

// Something that draws over the scene each frame (the canvas, the ad overlays): it adds the lists
// it keeps, so that what did not change since the last frame is not copied again. Higher order
// draws later, on top.
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  virtual void DrawOverlay(OverlayParts& parts, glm::ivec2 screenPixels) = 0;
  virtual int OverlayOrder() const { return 0; }
};

}  // namespace engine
