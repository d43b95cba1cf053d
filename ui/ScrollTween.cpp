/*
 * Starts an engine value tween at the scroll view's present position and writes each step back to
 * the view through a handle, which is looked up every time in case the view is gone.
 */
#include "ui/ScrollTween.h"

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TweenManager.h"

namespace flingblade {

engine::Tween* ScrollTween::Vertical(engine::ui::ScrollRect* scroll, float to, float seconds) {
  if (!scroll) return nullptr;
  engine::Handle<engine::ui::ScrollRect> target(scroll);
  return &engine::Engine::Current().Tweens().Value(
      &scroll->Owner(), scroll->VerticalNormalizedPosition(), to, seconds,
      [target](float position) {
        if (auto* view = target.Get()) view->SetVerticalNormalizedPosition(position);
      });
}

}  // namespace flingblade
