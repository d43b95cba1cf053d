#include "platform/ui/CanvasSystem.h"

#include "platform/core/Input.h"
#include "platform/ui/CanvasLayout.h"

namespace engine::ui {

void CanvasSystem::OnRender() {
  CanvasLayout::Run(Input::ScreenSize());
}

void CanvasSystem::DrawOverlay(ScreenDrawList& list, glm::ivec2 screenPixels) {
  // The screenshot of a headless run may draw at another size than the window's.
  CanvasLayout::Run(screenPixels);
  atlas_.BeginFrame();
  items_.clear();
  CanvasTraversal::Collect(items_);
  for (CanvasItem& item : items_) {
    item.context.atlas = &atlas_;
    item.graphic->Populate(item.context, list);
  }
}

}  // namespace engine::ui
