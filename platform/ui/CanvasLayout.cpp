/*
 * Finds the root canvases in drawing order and has each one's record lay it out. The sorted list
 * is kept in a static and rebuilt only when the hierarchy, the enabled canvases or a sorting order
 * differ from those it was made with.
 */
#include "platform/ui/CanvasLayout.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace engine::ui {

namespace {

// Where an object sits in the hierarchy: active scene before persistent scene, then the sibling
// indices from its root down.
std::vector<int> HierarchyKey(const SceneObject& object) {
  // Built from the object upwards, then reversed so that keys compare from the scene down. An
  // object with sibling index 2, under one with index 0, under root 1 of the active scene, pushes
  // 2, 0, 1, 0 and gets the key 0, 1, 0, 2.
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

// The order found at one hierarchy version, for one list of canvases and their sorting orders.
struct RootCanvasOrder {
  std::uint64_t hierarchy = 0;
  std::vector<Canvas*> enabled;
  std::vector<int> sortingOrders;
  std::vector<Canvas*> roots;

  bool Holds() const {
    const std::vector<Canvas*>& now = Canvas::Enabled();
    // Comparing the lists first also ensures that sortingOrders has an entry for each canvas in
    // the loop below.
    if (hierarchy != HierarchyVersion::Current() || now != enabled) return false;
    for (size_t i = 0; i < now.size(); ++i) {
      if (now[i]->sortingOrder != sortingOrders[i]) return false;
    }
    return true;
  }
};

}  // namespace

const std::vector<Canvas*>& CanvasLayout::RootCanvases() {
  // Callers get a reference to this kept list, which a later call may rebuild.
  static RootCanvasOrder order;
  if (order.Holds()) return order.roots;
  order.hierarchy = HierarchyVersion::Current();
  order.enabled = Canvas::Enabled();
  order.sortingOrders.clear();
  for (Canvas* canvas : order.enabled) order.sortingOrders.push_back(canvas->sortingOrder);
  std::vector<std::pair<Canvas*, std::vector<int>>> found;
  for (Canvas* canvas : order.enabled) {
    // Keys are worked out once per canvas here, as the sort compares them many times.
    if (canvas->IsRootCanvas()) found.emplace_back(canvas, HierarchyKey(canvas->Owner()));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) {
      return a.first->sortingOrder < b.first->sortingOrder;
    }
    // Vectors compare element by element, so the scene decides first, then the root, then each
    // level below.
    return a.second < b.second;
  });
  order.roots.clear();
  for (const auto& entry : found) order.roots.push_back(entry.first);
  return order.roots;
}

void CanvasLayout::Run(glm::ivec2 screenPixels) {
  for (Canvas* canvas : RootCanvases()) RunCanvas(*canvas, screenPixels);
}

void CanvasLayout::RunCanvas(Canvas& canvas, glm::ivec2 screenPixels) {
  canvas.Layout().LayOut(canvas, screenPixels);
}

}  // namespace engine::ui
