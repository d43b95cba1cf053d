/*
 * Turns back key presses into one action each: an open panel goes first, then pausing, then
 * nothing. Update feeds the frame's key events to Press, which looks up the topmost panel afresh
 * for each press.
 */
#include "ui/BackKeyHandler.h"

#include "platform/core/Input.h"
#include "ui/BackKeyPanel.h"
#include "ui/PauseMenu.h"

namespace flingblade {

bool BackKeyHandler::IsBackKey(int key) {
  return key == engine::keys::kEscape || key == engine::keys::kBack;
}

BackKeyHandler::Outcome BackKeyHandler::Press() {
  if (BackKeyPanel* panel = BackKeyPanel::Topmost()) {
    panel->onBack.Invoke();
    return Outcome::ClosedPanel;
  }
  PauseMenu* pause = PauseMenu::Instance();
  if (pause && pause->CanPause()) {
    pause->Pause();
    return Outcome::Paused;
  }
  return Outcome::Nothing;
}

void BackKeyHandler::Update() {
  for (const engine::KeyEvent& key : engine::Input::KeyEvents()) {
    if (IsBackKey(key.key)) Press();
  }
}

}  // namespace flingblade
