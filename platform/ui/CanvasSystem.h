#pragma once
// Draws the root canvases over the scene as the renderer's overlay, and keeps the layout current
// in runs without a renderer too (after the late updates of each frame).
// It joins the renderer as soon as one is installed, whichever of the two came first.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/CanvasDrawRecord.h"

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

namespace engine::ui {

class CanvasSystem : public EngineSystem, public OverlaySource {
 public:
  ~CanvasSystem() override;

  // Registers with the engine's renderer once there is one.
  void AttachToRenderer(Engine& engine);

  void OnFrameStart() override;
  void OnRender() override;

  // Lays out for the given screen and adds every shown graphic's triangles, bottom first.
  void DrawOverlay(OverlayParts& parts, glm::ivec2 screenPixels) override;
  int OverlayOrder() const override { return 0; }

  // Off: every graphic's triangles are made afresh each frame, as a comparison for what the
  // kept ones show.
  bool keepDrawData = true;

  // The graphics drawn, kept from frame to frame.
  const CanvasDrawRecord& Drawn() const { return drawn_; }

 private:
  // Lays out once per frame for drawing, whichever of OnRender and DrawOverlay comes first.
  void LayOutForDrawing(glm::ivec2 screenPixels);

  long long laidOutFrame_ = -1;
  glm::ivec2 laidOutSize_{0};
  bool attached_ = false;
  // The renderer to leave on destruction: set only when it was installed first, so that the
  // engine (destroying systems in reverse order) destroys it after this one.
  Renderer* outlivingRenderer_ = nullptr;
  CanvasDrawRecord drawn_;
};

}  // namespace engine::ui
