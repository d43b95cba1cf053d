/*
 * Places children in a row in two passes: the first measures every child and sums the widths, the
 * second walks from left to right handing each its offset and size. The sum has to come first,
 * because both the spare width and the start of the aligned block depend on it. Padding is read as
 * left, right, top, bottom.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine::ui {

void HorizontalLayoutGroup::Arrange(RectTransform& self) {
  const std::vector<RectTransform*>& children = LayoutChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const glm::vec2 size = self.Size();
  const glm::vec2 inner(size.x - padding.x - padding.y, size.y - padding.z - padding.w);
  const float gaps = spacing * (count - 1);
  const glm::vec2 align = AnchorFraction(childAlignment);

  std::vector<glm::vec2>& sizes = sizes_;
  sizes.clear();
  float used = 0.0f;
  for (RectTransform* child : children) {
    glm::vec2 s = child->SizeFor(size);
    // A padded width of 320 with two gaps of 10 gives 3 children 100 each.
    if (childControlWidth) s.x = std::max(0.0f, (inner.x - gaps) / count);
    if (childControlHeight && childForceExpandHeight) s.y = inner.y;
    sizes.push_back(s);
    used += s.x;
  }
  const float spare = inner.x - gaps - used;
  // Spare width is handed out only when positive, so a row that is too wide keeps its sizes. With
  // 60 to spare over 3 children each slot grows by 20; the block then fills the padded width, and
  // align.x acts inside each slot instead.
  const float extra =
      childForceExpandWidth && !childControlWidth && spare > 0.0f ? spare / count : 0.0f;
  const float block = used + gaps + extra * count;
  float x = padding.x + (inner.x - block) * align.x;
  for (int i = 0; i < count; ++i) {
    const float slot = sizes[i].x + extra;
    const glm::vec2 offset(x + (slot - sizes[i].x) * align.x,
                           padding.z + (inner.y - sizes[i].y) * (1.0f - align.y));
    PlaceChild(*children[i], offset, sizes[i]);
    x += slot + spacing;
  }
}

glm::vec2 HorizontalLayoutGroup::PreferredSize(const RectTransform& self) const {
  const std::vector<RectTransform*>& children = LayoutChildren();
  glm::vec2 preferred(padding.x + padding.y + spacing * std::max(0, int(children.size()) - 1),
                      0.0f);
  float tallest = 0.0f;
  for (const RectTransform* child : children) {
    const glm::vec2 s = child->SizeFor(self.Size());
    preferred.x += s.x;
    tallest = std::max(tallest, s.y);
  }
  preferred.y = padding.z + padding.w + tallest;
  return preferred;
}

void HorizontalLayoutGroup::AddSettings(InputBytes& out) const {
  LayoutGroup::AddSettings(out);
  out.Add(spacing);
  out.Add(childControlWidth);
  out.Add(childControlHeight);
  out.Add(childForceExpandWidth);
  out.Add(childForceExpandHeight);
}

}  // namespace engine::ui
