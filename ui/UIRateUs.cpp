#include "ui/UIRateUs.h"

#include "flow/GameState.h"
#include "flow/GlobalController.h"
#include "flow/PreferenceKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TweenManager.h"
#include "ui/UIFade.h"

namespace flingblade {
namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr float kZoomFrom = 0.6f;

}  // namespace

void UIRateUs::Show() {
  if (GameState::Get().IsRated) return;
  if (engine::SceneObject* panel = content.Get()) {
    panel->GetTransform().SetLocalScale(glm::vec3(kZoomFrom));
    engine::Engine::Current().Tweens().Scale(*panel, glm::vec3(1.0f), kFadeSeconds);
  }
  engine::Handle<engine::ui::CanvasGroup> group = canvas;
  if (engine::Tween* fade = UIFade::Group(canvas.Get(), 1.0f, kFadeSeconds)) {
    fade->SetOnComplete([group] {
      if (auto* g = group.Get()) g->blocksRaycasts = true;
    });
  }
}

void UIRateUs::OnStarChosen(int rate) {
  // One rating per dialog: a second star during the fade-out would start the review flow again.
  if (closing_) return;
  if (rate > 3) {
    Close(true);
    if (GlobalController* global = GlobalController::Instance()) {
      global->RateGame();
    } else {
      // Without the persistent root there is no review flow, but the rating still counts.
      GameState::Edit().IsRated = true;
      engine::PreferenceStore::SetInt(PreferenceKeys::RateGame, 1);
    }
  } else {
    if (engine::ui::Text* say = txtSay.Get()) say->text = "Thank you for your rating!";
    if (engine::ui::CanvasGroup* group = canvas.Get()) group->blocksRaycasts = false;
    Close(false);
  }
  // Lit after the close has begun, so the chosen stars show during the fade-out.
  for (size_t i = 0; i < stars.size(); ++i) {
    if (engine::SceneObject* star = stars[i].Get()) star->SetActive(static_cast<int>(i) < rate);
  }
}

void UIRateUs::Close(bool positive) {
  // A second tap during the fade-out would run a continuation twice (and load the next level
  // twice): only the first close of the dialog counts.
  if (closing_) return;
  closing_ = true;
  GameState::Edit().IsRated = true;
  engine::PreferenceStore::SetInt(PreferenceKeys::RateUs, 1);
  engine::Handle<engine::SceneObject> self(&Owner());
  // Taken now: a later Show of another round must not change which continuation this close runs.
  std::function<void()> next = positive ? OnRatePositive : OnClose;
  auto finish = [self, next] {
    if (engine::SceneObject* dialog = self.Get()) dialog->SetActive(false);
    if (next) next();
  };
  if (engine::Tween* fade = UIFade::Group(canvas.Get(), 0.0f, kFadeSeconds)) {
    fade->SetOnComplete(std::move(finish));
  } else {
    finish();
  }
}

}  // namespace flingblade
