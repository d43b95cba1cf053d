#pragma once
// Fades of one component's alpha: a canvas group's, or an image's colour alpha. They tween that
// component only (an alpha tween of the whole object would also fade every other tintable part
// of it, such as a panel's own background under its group), and belong to its object, so
// cancelling the object's tweens or destroying it stops them.

#include "platform/core/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace flingblade {

class UIFade {
 public:
  // Null when there is nothing to fade. Zero seconds sets the alpha at once.
  static engine::Tween* Group(engine::ui::CanvasGroup* group, float to, float seconds);
  static engine::Tween* Graphic(engine::ui::Graphic* graphic, float to, float seconds);

  // A screen shown (alpha 1, catching touches) or hidden (alpha 0, letting them through).
  static void SetShown(engine::ui::CanvasGroup* group, bool shown);
};

}  // namespace flingblade
