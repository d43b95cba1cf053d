/*
 * Moves a fill bar to a new amount, at once or over time, and lights its stars. The stars change
 * during the call itself, without waiting for the bar.
 */
#include "ui/UILevelProgress.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TweenManager.h"

namespace flingblade {

void UILevelProgress::SetProgress(float amount, int starPass, float duration,
                                  std::function<void()> callback) {
  engine::ui::Image* bar = fill.Get();
  if (!bar) engine::Log::Error("Progress bar '{}' has no fill image", Owner().Name());
  // With no fill image there is nothing to animate, so the callback runs at once even when a
  // duration is given; a caller waiting on it is not left hanging.
  if (duration > 0.0f && bar) {
    auto& tweens = engine::Engine::Current().Tweens();
    engine::Handle<engine::ui::Image> target(bar);
    tweens
        .Value(&Owner(), bar->fillAmount, amount, duration,
               [target](float value) {
                 if (engine::ui::Image* image = target.Get()) image->fillAmount = value;
               })
        .SetOnComplete([callback = std::move(callback)] {
          if (callback) callback();
        });
  } else {
    if (bar) bar->fillAmount = amount;
    if (callback) callback();
  }
  const int stars = static_cast<int>(starsPass.size());
  if (starPass > stars) {
    engine::Log::Warning("Progress bar '{}' has {} stars; {} asked for", Owner().Name(), stars,
                         starPass);
  }
  // With 3 stars, a starPass of 5 lights all 3 and -1 lights none.
  const int lit = std::clamp(starPass, 0, stars);
  for (int i = 0; i < stars; ++i) {
    if (engine::SceneObject* star = starsPass[i].Get()) star->SetActive(i < lit);
  }
}

}  // namespace flingblade
