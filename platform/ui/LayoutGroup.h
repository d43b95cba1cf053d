#pragma once
// Base of the layout groups: places the active children that have a rect transform, in sibling
// order, inside this element's rectangle less the padding. The canvas layout calls Arrange after
// this element is placed and before its children are. A child is written only when its place
// changes (the group resized, a child came or went), so a press tween that dips a cell keeps its
// dip until the group next moves its children.

#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/InputBytes.h"
#include "platform/ui/TextAnchor.h"

namespace engine::ui {

class RectTransform;

class LayoutGroup : public Component {
 public:
  glm::vec4 padding{0.0f};  // left, right, top, bottom
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void Arrange(RectTransform& self) = 0;
  // The size the children need, for a content size fitter; the current size of self gives the
  // width a grid wraps at.
  virtual glm::vec2 PreferredSize(const RectTransform& self) const = 0;
  // Adds every setting Arrange and PreferredSize read, so the canvas layout can tell when one
  // changed; a subclass adds its own after these.
  virtual void AddSettings(InputBytes& out) const;

 protected:
  // The list is this group's own and is filled again at each call.
  const std::vector<RectTransform*>& LayoutChildren() const;
  // Puts a child at an offset from this element's upper-left corner (x right, y down).
  void PlaceChild(RectTransform& child, glm::vec2 offset, glm::vec2 size);

 private:
  struct Placement {
    Handle<RectTransform> child;  // the entry is stale once this no longer reads as the child
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};
  };
  // Pruned of gone children whenever the children are listed.
  mutable std::unordered_map<const RectTransform*, Placement> placed_;
  mutable std::vector<RectTransform*> children_;
};

}  // namespace engine::ui
