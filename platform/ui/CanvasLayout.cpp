#include "platform/ui/CanvasLayout.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Where an object sits in the hierarchy: active scene before persistent scene, then the sibling
// indices from its root down.
std::vector<int> HierarchyKey(const SceneObject& object) {
  std::vector<int> key;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (o->Parent()) {
      key.push_back(o->GetTransform().SiblingIndex());
      continue;
    }
    const std::vector<SceneObject*>& roots = o->GetScene().Roots();
    key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
    key.push_back(&o->GetScene() == &Engine::Current().Scenes().ActiveScene() ? 0 : 1);
  }
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

std::vector<Canvas*> CanvasLayout::RootCanvases() {
  std::vector<std::pair<Canvas*, std::vector<int>>> found;
  for (Canvas* canvas : Canvas::Enabled()) {
    if (canvas->IsRootCanvas()) found.emplace_back(canvas, HierarchyKey(canvas->Owner()));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) {
      return a.first->sortingOrder < b.first->sortingOrder;
    }
    return a.second < b.second;
  });
  std::vector<Canvas*> canvases;
  for (const auto& entry : found) canvases.push_back(entry.first);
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
    const UIParts& parts = rect->Parts();
    if (parts.fitter && parts.fitter->Enabled()) {
      if (parts.fitter->Fit(*rect, parentRect.Size())) {
        rect->LayOut(parentRect.Size(), parentRect.pivot);
      }
    }
    if (parts.layoutGroup && parts.layoutGroup->Enabled()) parts.layoutGroup->Arrange(*rect);
    LayOutChildren(o, *rect);
  }
}

}  // namespace engine::ui
