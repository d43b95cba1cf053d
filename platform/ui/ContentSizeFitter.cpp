/*
 * Sets an element's sizeDelta on the axes set to PreferredSize, so that anchors and delta together
 * give the size its layout group or, failing that, its text asks for.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

bool ContentSizeFitter::Fit(RectTransform& self, glm::vec2 parentSize) const {
  glm::vec2 preferred;
  if (const auto* group = Owner().GetComponent<LayoutGroup>(); group && group->Enabled()) {
    preferred = group->PreferredSize(self);
  } else if (const auto* text = Owner().GetComponent<Text>(); text && text->Enabled()) {
    preferred = text->PreferredSize(self.Size().x);
  } else {
    return false;
  }
  bool changed = false;
  const FitMode modes[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] != FitMode::PreferredSize) continue;
    // The delta is added to the span between the anchors: anchors 0.25 and 0.75 in a parent of 400
    // span 200, so a preferred 260 needs a delta of 60.
    const float delta =
        preferred[axis] - (self.AnchorMax()[axis] - self.AnchorMin()[axis]) * parentSize[axis];
    if (delta != self.SizeDelta()[axis]) {
      glm::vec2 sizeDelta = self.SizeDelta();
      sizeDelta[axis] = delta;
      self.SetSizeDelta(sizeDelta);
      changed = true;
    }
  }
  return changed;
}

}  // namespace engine::ui
