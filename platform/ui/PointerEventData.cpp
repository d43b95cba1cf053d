/*
 * Scales the reference-pixel position by the input's current reference scale.
 */
#include "platform/ui/PointerEventData.h"

#include "platform/core/Input.h"

namespace engine::ui {

glm::vec2 PointerEventData::ScreenPosition() const {
  return position * Input::ReferenceScale();
}

}  // namespace engine::ui
