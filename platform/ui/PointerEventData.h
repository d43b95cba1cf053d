#pragma once
// One finger's gesture as the event system delivers it. Positions are reference pixels (the
// 1080 x 1920 scale of the pointer events, origin lower-left), so thresholds in pixels feel the
// same on every screen.

#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};  // since the previous event of this pointer
  bool dragging = false;
  // The release still counts as a click: no drag began that the pressed element does not own.
  bool eligibleForClick = false;
  Handle<SceneObject> hit;           // what the finger is over now (or the play area)
  Handle<SceneObject> pointerPress;  // what received the press (down or, failing that, click)
  Handle<SceneObject> pointerDrag;   // what receives the drag events

  // The position in screen pixels, for converting into an element's space.
  glm::vec2 ScreenPosition() const;
};

}  // namespace engine::ui
