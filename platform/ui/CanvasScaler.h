#pragma once
// Scales a canvas with the screen: the reference resolution is laid out as authored, and a
// screen of another shape matches its width (0), its height (1) or a blend in between, in
// log space so that halving one side and doubling the other meet at the same factor.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;

  // Screen pixels per canvas unit.
  float ScaleFactorFor(glm::ivec2 screenPixels) const;

 private:
  mutable bool reportedBadReference_ = false;  // the layout asks every frame: say it once
};

}  // namespace engine::ui
