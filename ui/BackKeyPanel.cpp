#include "ui/BackKeyPanel.h"

#include "platform/core/Objects.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace flingblade {

bool BackKeyPanel::IsOpen() const {
  const engine::ui::CanvasGroup* shown = group.Get();
  return Enabled() && Owner().ActiveInHierarchy() && shown && shown->alpha > 0.0f &&
         shown->Owner().ActiveInHierarchy();
}

BackKeyPanel* BackKeyPanel::Topmost() {
  BackKeyPanel* top = nullptr;
  int topOrder = 0;
  // In the scene's order, so of two panels on one canvas the later, drawn over, wins.
  for (BackKeyPanel* panel : engine::FindObjectsOfType<BackKeyPanel>()) {
    if (!panel->IsOpen()) continue;
    const engine::ui::Canvas* canvas = panel->Owner().GetComponentInParent<engine::ui::Canvas>();
    const int order = canvas ? canvas->sortingOrder : 0;
    if (!top || order >= topOrder) {
      top = panel;
      topOrder = order;
    }
  }
  return top;
}

}  // namespace flingblade
