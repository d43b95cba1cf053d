#include "platform/ui/CanvasLayout.h"

#include <algorithm>

#include "platform/core/Objects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

std::vector<Canvas*> CanvasLayout::RootCanvases() {
  std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
  std::erase_if(canvases, [](Canvas* c) { return !c->IsRootCanvas(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

void CanvasLayout::Run(glm::ivec2 screenPixels) {
  for (Canvas* canvas : RootCanvases()) RunCanvas(*canvas, screenPixels);
}

void CanvasLayout::RunCanvas(Canvas& canvas, glm::ivec2 screenPixels) {
  auto* rootRect = canvas.Owner().GetComponent<RectTransform>();
  if (!rootRect) return;  // the canvas has not awoken yet
  const auto* scaler = canvas.Owner().GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->Enabled() ? scaler->ScaleFactorFor(screenPixels) : 1.0f;
  canvas.SetScaleFactor(scale);
  rootRect->SetRootSize(glm::vec2(screenPixels) / scale);
  LayOutChildren(canvas.Owner(), *rootRect);
}

void CanvasLayout::LayOutChildren(SceneObject& object, const RectTransform& parentRect) {
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& o = child->Owner();
    if (!o.ActiveSelf()) continue;
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect) {
      // A plain object in between passes its parent's rectangle on.
      LayOutChildren(o, parentRect);
      continue;
    }
    rect->LayOut(parentRect.Size(), parentRect.pivot);
    if (const auto* fitter = o.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
      if (fitter->Fit(*rect, parentRect.Size())) rect->LayOut(parentRect.Size(), parentRect.pivot);
    }
    if (auto* group = o.GetComponent<LayoutGroup>(); group && group->Enabled()) {
      group->Arrange(*rect);
    }
    LayOutChildren(o, *rect);
  }
}

}  // namespace engine::ui
