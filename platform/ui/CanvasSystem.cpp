/*
 * Runs the canvas layout and hands the drawn graphics to the renderer as an overlay. Each frame
 * start tries to join the renderer until one is found. OnRender and DrawOverlay both go through
 * LayOutForDrawing, which remembers the frame and screen size of its last pass, so the second of
 * them runs no pass unless it asks for another size.
 */
#include "platform/ui/CanvasSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

CanvasSystem::~CanvasSystem() {
  if (outlivingRenderer_) outlivingRenderer_->RemoveOverlay(this);
}

void CanvasSystem::AttachToRenderer(Engine& engine) {
  if (attached_) return;
  Renderer* renderer = engine.FindSystem<Renderer>();
  if (!renderer) return;
  renderer->AddOverlay(this);
  attached_ = true;
  // Whichever of the two is met first in Systems() decides: with this system first,
  // outlivingRenderer_ stays null and the destructor leaves the renderer alone, since it is
  // destroyed earlier.
  for (const auto& system : engine.Systems()) {
    if (system.get() == renderer) {
      outlivingRenderer_ = renderer;
      break;
    }
    if (system.get() == this) break;
  }
}

void CanvasSystem::OnFrameStart() {
  AttachToRenderer(Engine::Current());
}

void CanvasSystem::LayOutForDrawing(glm::ivec2 screenPixels) {
  // Nothing moves between the late updates and the drawing, so one pass serves both; the
  // screenshot of a headless run may draw at another size than the window's.
  const long long frame = Time::FrameCount();
  if (frame == laidOutFrame_ && screenPixels == laidOutSize_) return;
  CanvasLayout::Run(screenPixels);
  laidOutFrame_ = frame;
  laidOutSize_ = screenPixels;
}

void CanvasSystem::OnRender() {
  LayOutForDrawing(Input::ScreenSize());
}

void CanvasSystem::DrawOverlay(OverlayParts& parts, glm::ivec2 screenPixels) {
  LayOutForDrawing(screenPixels);
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  atlas.BeginFrame();
  for (const CanvasItem& item : drawn_.Items(screenPixels, atlas)) {
    parts.Add(keepDrawData ? item.graphic->Draw(item.context)
                           : item.graphic->DrawAfresh(item.context));
  }
}

}  // namespace engine::ui
