#pragma once
// The placement of an interface element inside its parent's rectangle.
//
// The element's rectangle spans from the anchor points (fractions of the parent's rectangle)
// grown by the size delta; its pivot sits at the anchored position from the pivot-weighted point
// between the anchors. The layout pass (CanvasLayout, run at the start of each frame's pointer
// events and before drawing) turns these fields into the object's Transform local position, so
// rotation and scale of the Transform still apply. A script or tween that moves the Transform
// directly is folded into the anchored position by the next pass, so both ways of moving an element
// keep working.
//
// The fields are set through setters so that the layout learns of a change without comparing
// every element each frame.
//
// Sizes and rectangles read here are those of the last layout pass; after changing fields, call
// Canvas::ForceUpdateCanvases() when the new values are needed at once.

#include <array>
#include <cstdint>
#include <cstring>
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
  glm::vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 value) { Write(anchorMin_, value); }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 value) { Write(anchorMax_, value); }
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(glm::vec2 value) { Write(pivot_, value); }
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 value) { Write(sizeDelta_, value); }
  glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 value) { Write(anchoredPosition_, value); }

  // Grows whenever any element's anchors, pivot, size delta, anchored position or laid-out size
  // takes another value, so the layout can tell at a glance that no element's fields changed
  // since it last looked (the Transform's own moves are not counted here).
  static std::uint64_t Changes() { return changes_; }

  glm::vec2 Size() const { return size_; }
  // The rectangle around the pivot in the element's own units.
  UIRect Rect() const { return {-pivot_ * size_, size_}; }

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
  void SetRootSize(glm::vec2 size) { Write(size_, size); }

  // This object's interface components, found again only when its component list has changed.
  const UIParts& Parts() const;

 private:
  // Bit for bit, as the layout compares: 0 and -0 are two values.
  static void Write(glm::vec2& field, glm::vec2 value) {
    if (std::memcmp(&field, &value, sizeof value) == 0) return;
    field = value;
    ++changes_;
  }

  static inline std::uint64_t changes_ = 0;
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 anchoredPosition_{0.0f};
  mutable UIParts parts_;
  mutable std::vector<const Component*> partsOf_;
  glm::vec2 size_{100.0f};
  glm::vec2 writtenLocal_{0.0f};
  bool placed_ = false;
};

}  // namespace engine::ui
