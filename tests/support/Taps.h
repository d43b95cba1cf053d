#pragma once
// A finger's tap (down and up) at a position in screen pixels, taken by the next frame.

#include <glm/glm.hpp>

#include "platform/core/Input.h"

namespace engine::testing {

inline void QueueTapAt(glm::vec2 screenPixels) {
  const glm::vec2 reference = screenPixels / Input::ReferenceScale();
  Input::QueuePointer({PointerEventType::Down, reference, 0});
  Input::QueuePointer({PointerEventType::Up, reference, 0});
}

}  // namespace engine::testing
