/*
 * Opens and closes a panel with short scale and fade tweens that ignore the time scale, so they
 * also run on a stopped clock. Show disables the opener and prepares the backdrop and panel before
 * it animates. Hide starts the way back at once but leaves the backdrop object, the opener and the
 * banner to a step that runs when the fade completes.
 */
#include "ui/PopUp.h"

#include "flow/GlobalController.h"
#include "platform/core/Easing.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TweenManager.h"
#include "ui/UIFade.h"

namespace flingblade {
namespace {

constexpr float kSmall = 1.0f / 1.1f;

}  // namespace

void PopUp::Show() {
  if (UIButton* opener = callButton.Get()) opener->SetEnabled(false);
  if (engine::ui::Image* backdrop = bg.Get()) {
    backdrop->Owner().SetActive(true);
    backdrop->color = {0.0f, 0.0f, 0.0f, 0.8f};
  }
  engine::ui::CanvasGroup* panel = content.Get();
  if (panel) {
    panel->blocksRaycasts = true;
    panel->Owner().GetTransform().SetLocalScale(glm::vec3(kSmall));
  }
  // Listeners run after the panel has its starting scale but before its tweens are created.
  onShown.Invoke();
  if (panel) {
    engine::Engine::Current()
        .Tweens()
        .Scale(panel->Owner(), glm::vec3(1.0f), 0.1f)
        .SetEase(engine::Ease::OutQuad)
        .SetIgnoreTimeScale(true);
    UIFade::Group(panel, 1.0f, 0.05f)->SetIgnoreTimeScale(true);
  }
  if (GlobalController* global = GlobalController::Instance()) global->HideBanner();
}

void PopUp::Hide() {
  engine::ui::CanvasGroup* panel = content.Get();
  if (panel) {
    engine::Engine::Current()
        .Tweens()
        .Scale(panel->Owner(), glm::vec3(kSmall), 0.1f)
        .SetEase(engine::Ease::OutQuad)
        .SetIgnoreTimeScale(true);
    panel->blocksRaycasts = false;
  }
  // Only the color is cleared now; the backdrop's object stays active until the fade is over.
  if (engine::ui::Image* backdrop = bg.Get()) backdrop->color = {0.0f, 0.0f, 0.0f, 0.0f};
  // The fade may outlive the pop-up, so the completion step holds a handle instead of this and
  // does nothing once the pop-up is gone.
  engine::Handle<PopUp> self(this);
  auto hidden = [self] {
    PopUp* popUp = self.Get();
    if (!popUp) return;
    if (engine::ui::Image* backdrop = popUp->bg.Get()) backdrop->Owner().SetActive(false);
    if (UIButton* opener = popUp->callButton.Get()) opener->SetEnabled(true);
    if (GlobalController* global = GlobalController::Instance()) global->ShowBanner();
  };
  if (engine::Tween* fade = UIFade::Group(panel, 0.0f, 0.1f)) {
    fade->SetIgnoreTimeScale(true).SetOnComplete(std::move(hidden));
  } else {
    // With no tween there is no completion to wait for, so the step runs now; otherwise the opener
    // would stay disabled.
    hidden();
  }
}

void PopUp::SetContent(const std::string& text) {
  if (engine::ui::Text* label = txtContent.Get()) label->text = text;
}

void PopUp::OnCallback() {
  // Cleared before it runs: the callback may store a new one.
  std::function<void()> callback = std::move(onYesCallback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly; a second
  // press then finds nothing to run.
  onYesCallback = nullptr;
  if (callback) callback();
}

}  // namespace flingblade
