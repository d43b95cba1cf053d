/*
 * Decides which open panel should answer the back key. Topmost collects the panels for which
 * IsOpen holds and, with two or more, ranks them by canvas sorting order and then by position in
 * the scenes.
 */
#include "ui/BackKeyPanel.h"

#include <unordered_map>
#include <utility>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace flingblade {

bool BackKeyPanel::IsOpen() const {
  const engine::ui::CanvasGroup* shown = group.Get();
  return Enabled() && Owner().ActiveInHierarchy() && shown && shown->alpha > 0.0f &&
         shown->Owner().ActiveInHierarchy();
}

BackKeyPanel* BackKeyPanel::Topmost() {
  std::vector<BackKeyPanel*> open;
  for (BackKeyPanel* panel : engine::FindObjectsOfType<BackKeyPanel>()) {
    if (panel->IsOpen()) open.push_back(panel);
  }
  if (open.size() < 2) return open.empty() ? nullptr : open.front();
  // Drawn on top: the higher canvas sorting order, then the later object in the scenes' order.
  std::unordered_map<const engine::SceneObject*, int> order;
  auto number = [&order](const engine::SceneObject& object) {
    // emplace keeps the first number an object gets: the first visited has 0, the next 1. The
    // persistent scene is visited last, so its objects win at equal sorting orders.
    order.emplace(&object, static_cast<int>(order.size()));
    return true;
  };
  engine::Engine::Current().Scenes().ActiveScene().Visit(false, number);
  engine::Engine::Current().Scenes().PersistentScene().Visit(false, number);
  auto rank = [&order](const BackKeyPanel* panel) {
    // group can be followed without a check because IsOpen let through only panels that have one.
    const engine::SceneObject& shown = panel->group->Owner();
    const auto* canvas = shown.GetComponentInParent<engine::ui::Canvas>();
    // Pairs compare their first value first: (1, 5) beats (0, 90), and (1, 6) beats (1, 5).
    return std::make_pair(canvas ? canvas->sortingOrder : 0, order[&shown]);
  };
  BackKeyPanel* top = open.front();
  for (BackKeyPanel* panel : open) {
    if (rank(panel) > rank(top)) top = panel;
  }
  return top;
}

}  // namespace flingblade
