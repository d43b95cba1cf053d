/*
 * Rebuilds the grid from a template cell and animates the panel around it. Show runs SetUp, which
 * destroys the old cells, makes new ones up to the level limit and starts the scroll as a
 * sequence; the fade and zoom follow. Hide plays both backwards and leaves the cells in place.
 * listLevels holds handles to the cells, so Refresh can redraw their marks without a rebuild.
 */
#include "ui/LevelSelectorUI.h"

#include "flow/DataController.h"
#include "flow/StageController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TweenManager.h"
#include "ui/ScrollTween.h"
#include "ui/UIFade.h"

namespace flingblade {
namespace {

constexpr int kCellsPerRow = 3;
constexpr float kScrollSeconds = 0.4f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kZoomSeconds = 0.2f;
constexpr float kZoomedOut = 0.7f;

int LevelLimit() {
  const StageController* stage = StageController::Instance();
  return stage ? stage->LevelLimit : 0;
}

}  // namespace

// The integer division finds the row: level 7 of 30 is in row 2, six cells lie above it, and 1 -
// 6/30 gives 0.8. Level 0 gives the top as well, because -1 / 3 truncates to 0. A limit of zero or
// less also returns the top, before it could become the divisor.
float LevelSelectorUI::ScrollTarget(int levelIndex, int levelLimit) {
  if (levelLimit <= 0) return 1.0f;
  const int row = (levelIndex - 1) / kCellsPerRow;
  return 1.0f - static_cast<float>(row * kCellsPerRow) / static_cast<float>(levelLimit);
}

void LevelSelectorUI::SetUp() {
  engine::SceneObject* parent = grid.Get();
  LevelItem* source = cellTemplate.Get();
  if (!parent || !source) {
    engine::Log::Error("LevelSelectorUI on '{}': the grid or the cell template is missing",
                       Owner().Name());
    return;
  }
  for (engine::Transform* child : parent->GetTransform().Children()) {
    engine::Destroy(&child->Owner());
  }
  listLevels.clear();
  const int limit = LevelLimit();
  for (int id = 1; id <= limit; ++id) {
    engine::SceneObject* copy = engine::Instantiate(source->Owner(), &parent->GetTransform());
    LevelItem* cell = copy ? copy->GetComponent<LevelItem>() : nullptr;
    // A copy without a LevelItem is left out of the list, so a cell's index need not be its level
    // minus one.
    if (!cell) continue;
    copy->SetActive(true);
    cell->SetUp(id);
    // A drag that starts on a cell scrolls the grid.
    if (UIButton* press = cell->buttonScript.Get()) press->draggableRoot = scroll;
    listLevels.emplace_back(cell);
  }
  StartSequence(ScrollToCurrentRow());
}

engine::Sequence LevelSelectorUI::ScrollToCurrentRow() {
  co_await engine::WaitSeconds(0.0f);
  const DataController* data = DataController::Instance();
  ScrollTween::Vertical(scroll.Get(), ScrollTarget(data ? data->Data.LevelIndex : 0, LevelLimit()),
                        kScrollSeconds);
}

void LevelSelectorUI::Show() {
  SetUp();
  engine::TweenManager& tweens = engine::Engine::Current().Tweens();
  UIFade::Group(canvasGroup.Get(), 1.0f, kFadeSeconds);
  if (engine::SceneObject* panel = content.Get()) {
    // Set before the tween starts, so each opening grows from the same size even if a previous
    // zoom was cut short.
    panel->GetTransform().SetLocalScale(glm::vec3(kZoomedOut));
    tweens.Scale(*panel, glm::vec3(1.0f), kZoomSeconds);
  }
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = true;
  Refresh();
}

void LevelSelectorUI::Hide() {
  UIFade::Group(canvasGroup.Get(), 0.0f, kFadeSeconds);
  if (engine::SceneObject* panel = content.Get()) {
    engine::Engine::Current().Tweens().Scale(*panel, glm::vec3(kZoomedOut), kZoomSeconds);
  }
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = false;
}

void LevelSelectorUI::Refresh() {
  for (const auto& cell : listLevels) {
    if (cell) cell->Refresh();
  }
}

}  // namespace flingblade
