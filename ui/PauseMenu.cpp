/*
 * Freezes the engine clock while the panel is up and puts back the saved time scale and fixed step
 * when it closes. Pause saves both, LateUpdate keeps the clock stopped, and Unpause restores them;
 * Resume, RestartLevel and GoHome do nothing unless paused and otherwise go through Unpause first.
 * CanPause is a question for the caller to ask: Pause itself does not consult it.
 */
#include "ui/PauseMenu.h"

#include "flow/GameState.h"
#include "flow/StageController.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "ui/GameUIController.h"
#include "ui/UIFade.h"

namespace flingblade {

bool PauseMenu::IsIdle() {
  const PauseMenu* menu = Instance();
  return menu && menu->paused_;
}

void PauseMenu::Awake() {
  SetInstance(this);
}

void PauseMenu::OnDestroy() {
  if (paused_) Unpause();  // a scene switched away under the panel leaves the clock running
  Unregister(this);
}

bool PauseMenu::CanPause() const {
  if (paused_ || GameState::Get().CurrentStage != StageScreen::InGame) return false;
  const StageController* stage = StageController::Instance();
  const GameUIController* screens = GameUIController::Instance();
  // A missing stage or screen controller forbids pausing, whereas a missing start screen or cover
  // below simply does not stand in the way.
  if (!stage || stage->IsOver() || !screens) return false;
  const engine::ui::CanvasGroup* start = screens->startUI.Get();
  if (start && (start->alpha > 0.0f || start->blocksRaycasts)) return false;  // not begun
  const engine::ui::Image* cover = screens->cover.Get();
  if (cover && cover->raycastTarget) return false;  // between screens
  return !engine::Input::IsPointerDown();
}

void PauseMenu::Pause() {
  // A second pass would save the stopped clock's 0 as the scale to return to, and Unpause would
  // then leave the game frozen.
  if (paused_) return;
  paused_ = true;
  timeScale_ = engine::Time::TimeScale();
  fixedStep_ = engine::Time::FixedDeltaTime();
  engine::Time::SetTimeScale(0.0f);
  UIFade::SetShown(group.Get(), true);
  engine::Log::Info("Paused");
}

void PauseMenu::LateUpdate() {
  // A scale of exactly 0 is what Pause wrote, so nothing has changed. If the saved scale was 0.2
  // and something sets 1 meanwhile, 1 becomes the value to restore.
  if (!paused_ || engine::Time::TimeScale() == 0.0f) return;
  // Someone set the clock while paused: that is the clock to come back to.
  timeScale_ = engine::Time::TimeScale();
  fixedStep_ = engine::Time::FixedDeltaTime();
  engine::Time::SetTimeScale(0.0f);
}

void PauseMenu::Unpause() {
  paused_ = false;
  engine::Time::SetTimeScale(timeScale_);
  engine::Time::SetFixedDeltaTime(fixedStep_);
  UIFade::SetShown(group.Get(), false);
}

void PauseMenu::Resume() {
  if (!paused_) return;
  Unpause();
  engine::Log::Info("Resumed");
}

void PauseMenu::RestartLevel() {
  if (!paused_) return;
  Unpause();
  if (StageController* stage = StageController::Instance()) stage->Restart();
}

void PauseMenu::GoHome() {
  if (!paused_) return;
  Unpause();
  if (StageController* stage = StageController::Instance()) stage->GetBackHome();
}

}  // namespace flingblade
