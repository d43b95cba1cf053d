#pragma once
// The graphics the canvases draw, as the drawing walk found them, kept from frame to frame and
// walked again only where something the walk reads has changed. Most of what it reads is
// counted: the shape of the hierarchy (HierarchyVersion: also every activation, every component
// enabled, added or removed), the rect transforms' fields (RectTransform::Changes) and the
// screen's size; a change of any of those walks everything again. The rest is public and written
// from everywhere (the canvas groups' fields, the canvases' scale: a change walks everything
// again) or moves in play (the local placement of each object walked: a button's wiggle), so
// those values are compared byte for byte with what the last walk read, and an object that only
// moved is walked again alone, with what lies below it.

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

  // Whole walks made so far, and objects walked again alone (a test sees what a change costs).
  long long Walks() const { return walks_; }
  long long ObjectsWalkedAgain() const { return objectsWalkedAgain_; }

 private:
  bool Unchanged(glm::ivec2 screenPixels, const GlyphAtlas& atlas);
  void Walk(glm::ivec2 screenPixels, GlyphAtlas& atlas);
  // Walks again each object that moved since it was walked; false when what a walk finds there
  // is no longer what it found (the caller then walks everything).
  bool WalkMovedAgain(GlyphAtlas& atlas);
  bool WalkAgain(size_t object);
  // Whether each of these walked items shows on the screen, and this frame's list of those.
  void Cull(size_t begin, size_t end);
  void ListShown(GlyphAtlas& atlas);
  void AddReadValues(InputBytes& out) const;

  std::vector<CanvasItem> walked_;  // every item the walk listed
  std::vector<char> shown_;         // beside each: not wholly off the screen or its viewport
  std::vector<CanvasItem> items_;   // the shown ones
  CanvasTraversal::Reads reads_;
  std::vector<CanvasItem> again_;
  CanvasTraversal::Reads againReads_;
  InputBytes values_;
  bool walkedOnce_ = false;
  std::uint64_t hierarchy_ = 0;
  std::uint64_t rectChanges_ = 0;
  glm::ivec2 screen_{0};
  const GlyphAtlas* atlas_ = nullptr;
  long long walks_ = 0;
  long long objectsWalkedAgain_ = 0;
};

}  // namespace engine::ui
