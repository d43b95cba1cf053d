#pragma once
// The rate-us dialog offered after a won level. Four or five stars close it and start the
// store's review flow; one to three thank the player and close. Either way, and also when it is
// closed without a rating, it is never shown again, and exactly one of its two continuations runs
// once the fade-out ends.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace flingblade {

class UIRateUs : public engine::Component {
 public:
  engine::Handle<engine::ui::CanvasGroup> canvas;
  engine::Handle<engine::SceneObject> content;
  engine::Handle<engine::ui::Text> txtSay;
  std::vector<engine::Handle<engine::SceneObject>> stars;  // the lit star images, first to fifth
  std::function<void()> OnClose;
  std::function<void()> OnRatePositive;

  // Does nothing (and runs no continuation) once the game counts as rated.
  void Show();
  void OnStarChosen(int rate);
  void Close(bool positive);

 private:
  bool closing_ = false;
};

}  // namespace flingblade
