/*
 * Builds alpha tweens for a canvas group or a graphic, each starting from the current alpha, and
 * hands the tween back so that the caller can attach a completion step. The fades change alpha
 * alone: whether a group catches touches is set by SetShown or by the caller.
 */
#include "ui/UIFade.h"

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TweenManager.h"

namespace flingblade {

engine::Tween* UIFade::Group(engine::ui::CanvasGroup* group, float to, float seconds) {
  // A caller that waits for the fade to end must handle this null itself, since no completion will
  // ever come.
  if (!group) return nullptr;
  engine::Handle<engine::ui::CanvasGroup> target(group);
  return &engine::Engine::Current().Tweens().Value(&group->Owner(), group->alpha, to, seconds,
                                                   [target](float alpha) {
                                                     if (auto* g = target.Get()) g->alpha = alpha;
                                                   });
}

engine::Tween* UIFade::Graphic(engine::ui::Graphic* graphic, float to, float seconds) {
  if (!graphic) return nullptr;
  engine::Handle<engine::ui::Graphic> target(graphic);
  return &engine::Engine::Current().Tweens().Value(&graphic->Owner(), graphic->color.a, to, seconds,
                                                   [target](float alpha) {
                                                     if (auto* g = target.Get()) g->color.a = alpha;
                                                   });
}

void UIFade::SetShown(engine::ui::CanvasGroup* group, bool shown) {
  if (!group) return;
  group->alpha = shown ? 1.0f : 0.0f;
  group->blocksRaycasts = shown;
}

}  // namespace flingblade
