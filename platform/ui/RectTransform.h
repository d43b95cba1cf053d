#pragma once
// The placement of an interface element inside its parent's rectangle.
//
// The element's rectangle spans from the anchor points (fractions of the parent's rectangle)
// grown by sizeDelta; its pivot sits at anchoredPosition from the pivot-weighted point between
// the anchors. The layout pass (CanvasLayout, run at the start of each frame's pointer events and
// before drawing) turns these fields into the object's Transform local position, so rotation and
// scale of the Transform still apply. A script or tween that moves the Transform directly is
// folded into anchoredPosition by the next pass, so both ways of moving an element keep working.
//
// Sizes and rectangles read here are those of the last layout pass; after changing fields, call
// Canvas::ForceUpdateCanvases() when the new values are needed at once.

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UIRect.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class RectMask;

// The interface components on one object, as the layout and the drawing look them up each frame.
struct UIParts {
  Canvas* canvas = nullptr;
  CanvasGroup* canvasGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  RectMask* mask = nullptr;
  std::vector<Graphic*> graphics;
};

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 anchoredPosition{0.0f};

  glm::vec2 Size() const { return size_; }
  // The rectangle around the pivot in the element's own units.
  UIRect Rect() const { return {-pivot * size_, size_}; }

  // Pure placement for a parent rectangle of the given size and pivot: the size, and the pivot's
  // position relative to the parent's pivot.
  glm::vec2 SizeFor(glm::vec2 parentSize) const;
  glm::vec2 PivotPositionFor(glm::vec2 parentSize, glm::vec2 parentPivot) const;

  // Local (around the pivot) to canvas units, origin at the canvas's lower-left corner.
  glm::mat4 CanvasMatrix() const;
  // Corners lower-left, lower-right, upper-right, upper-left.
  std::array<glm::vec2, 4> CanvasCorners() const;
  std::array<glm::vec2, 4> ScreenCorners() const;
  // A screen point in pixels in this element's local space; false when it is on no canvas.
  bool ScreenToLocal(glm::vec2 screenPixels, glm::vec2& local) const;

  // The nearest ancestor's rect transform, and the top-most canvas above (or on) this element.
  RectTransform* ParentRect() const;
  Canvas* RootCanvas() const;

  // axis 0 = width, 1 = height; keeps the anchors and changes sizeDelta.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Fills the parent: anchors 0..1, no size delta, no offset.
  void Stretch();

  // Lays this element out in a parent of the given size and pivot (the canvas layout's step).
  void LayOut(glm::vec2 parentSize, glm::vec2 parentPivot);
  // The root canvas's own rectangle is the screen in canvas units.
  void SetRootSize(glm::vec2 size) { size_ = size; }

  // This object's interface components, found again only when its component list has changed.
  const UIParts& Parts() const;

 private:
  mutable UIParts parts_;
  mutable std::vector<const Component*> partsOf_;
  glm::vec2 size_{100.0f};
  glm::vec2 writtenLocal_{0.0f};
  bool placed_ = false;
};

}  // namespace engine::ui
