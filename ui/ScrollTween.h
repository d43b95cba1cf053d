#pragma once
// A scroll view's vertical position tweened to a place (1 top, 0 bottom) from where it is. The
// tween belongs to the scroll view's object, so it stops with it.

#include "platform/core/Tween.h"
#include "platform/ui/ScrollRect.h"

namespace flingblade {

class ScrollTween {
 public:
  // Null when there is no scroll view.
  static engine::Tween* Vertical(engine::ui::ScrollRect* scroll, float to, float seconds);
};

}  // namespace flingblade
