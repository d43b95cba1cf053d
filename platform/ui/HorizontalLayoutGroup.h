#pragma once
// Children side by side, left to right, spacing apart. Controlling a child's width gives every
// child an equal share of the padded width; otherwise children keep their widths, and forcing
// expansion spreads the spare width over their slots (each child aligned in its slot). Heights
// likewise: controlled children fill the padded height, others keep theirs and align.

#include "platform/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void Arrange(RectTransform& self) override;
  glm::vec2 PreferredSize(const RectTransform& self) const override;
  void AddSettings(InputBytes& out) const override;

 private:
  std::vector<glm::vec2> sizes_;  // kept between passes
};

}  // namespace engine::ui
