#pragma once
// Draws the root canvases over the scene as the renderer's overlay, and keeps the layout current
// in runs without a renderer too (after the late updates of each frame). Owns the glyph atlas.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/GlyphAtlas.h"

namespace engine::ui {

class CanvasSystem : public EngineSystem, public OverlaySource {
 public:
  void OnRender() override;

  // Lays out for the given screen and fills the list with every canvas, bottom first.
  void DrawOverlay(ScreenDrawList& list, glm::ivec2 screenPixels) override;
  int OverlayOrder() const override { return 0; }

  GlyphAtlas& Atlas() { return atlas_; }

 private:
  GlyphAtlas atlas_;
  std::vector<CanvasItem> items_;
};

}  // namespace engine::ui
