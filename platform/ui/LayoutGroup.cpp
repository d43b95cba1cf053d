/*
 * Lists the children a layout group arranges and writes their places to their rect transforms.
 * LayoutChildren also prunes the record of past placements, which PlaceChild consults to leave an
 * unchanged child alone.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  std::erase_if(placed_, [](const auto& entry) { return !entry.second.child; });
  children_.clear();
  for (Transform* child : GetTransform().Children()) {
    if (!child->Owner().ActiveSelf()) continue;
    if (auto* rect = child->Owner().GetComponent<RectTransform>()) children_.push_back(rect);
  }
  return children_;
}

void LayoutGroup::AddSettings(InputBytes& out) const {
  out.Add(padding);
  out.Add(childAlignment);
}

void LayoutGroup::PlaceChild(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
  Placement& last = placed_[&child];
  // A new child can reuse the address of a destroyed one, so the handle must still read as this
  // child before the write is skipped.
  if (last.child.Get() == &child && last.offset == offset && last.size == size) return;
  last = {Handle<RectTransform>(&child), offset, size};
  // Anchored at the upper-left corner, so the position does not depend on this element's size.
  child.SetAnchorMin(glm::vec2(0.0f, 1.0f));
  child.SetAnchorMax(glm::vec2(0.0f, 1.0f));
  child.SetSizeDelta(size);
  // Offset (10, 20), size (100, 50) and a centred pivot give (60, -45); y is negated because
  // offsets run down.
  child.SetAnchoredPosition(
      {offset.x + child.Pivot().x * size.x, -(offset.y + (1.0f - child.Pivot().y) * size.y)});
}

}  // namespace engine::ui
