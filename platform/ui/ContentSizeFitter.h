#pragma once
// Sizes this element to what its content needs: the preferred size of the layout group on the
// same object (a scroll view's grid of cells) or of its text.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine::ui {

class RectTransform;

enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Changes self's sizeDelta; true when anything changed.
  bool Fit(RectTransform& self, glm::vec2 parentSize) const;
};

}  // namespace engine::ui
