#pragma once
// Clips everything below this element to its rectangle (axis-aligned on screen), for drawing and
// for touches: a scroll view's viewport, so cells scrolled out of view neither show nor catch.

#include "platform/core/Component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
