#pragma once
// The graphics the canvases draw, as the drawing walk found them, kept from frame to frame and
// walked again only when something the walk reads has changed. Most of what it reads is
// counted: the shape of the hierarchy (HierarchyVersion: also every activation, every component
// enabled, added or removed), the rect transforms' fields (RectTransform::Changes) and the
// screen's size. The rest is public and written from everywhere, or moves every frame in play
// (the canvas groups' fields, the canvases' scale, the local placement of every transform walked),
// so those few values are compared byte for byte with what the last walk read.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/InputBytes.h"

namespace engine::ui {

class GlyphAtlas;

class CanvasDrawRecord {
 public:
  // This frame's graphics for a screen of that size, bottom first, with what lies wholly
  // outside its viewport or the screen left out.
  const std::vector<CanvasItem>& Items(glm::ivec2 screenPixels, GlyphAtlas& atlas);

  // Walks made so far (a test sees that an unchanged canvas costs none).
  long long Walks() const { return walks_; }

 private:
  bool Unchanged(glm::ivec2 screenPixels);
  void Walk(glm::ivec2 screenPixels, GlyphAtlas& atlas);
  void AddReadValues(InputBytes& out) const;

  std::vector<CanvasItem> items_;
  std::vector<CanvasItem> walked_;
  CanvasTraversal::Reads reads_;
  InputBytes values_;
  bool walkedOnce_ = false;
  std::uint64_t hierarchy_ = 0;
  std::uint64_t rectChanges_ = 0;
  glm::ivec2 screen_{0};
  const GlyphAtlas* atlas_ = nullptr;
  long long walks_ = 0;
};

}  // namespace engine::ui
