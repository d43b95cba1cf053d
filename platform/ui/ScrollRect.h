#pragma once
// A scroll view: dragging moves the content (a direct child of the viewport) inside the
// viewport; on release it coasts with its drag speed, decaying by decelerationRate per second,
// and an elastic view pulls content dragged past its ends back within elasticity seconds
// (clamped views never leave the bounds). Runs in real time, so it scrolls at its pace while the
// game is slowed.
//
// The normalised position is 0 at the bottom (or left) end and 1 at the top (or right) end.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIRect.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // none: this element's own rectangle
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;

  UIEvent<glm::vec2> onValueChanged;

  float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
  float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }

  glm::vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool IsDragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

  // The content's rectangle in the viewport's space at a given anchored position (no smaller
  // than the viewport, grown about the content's pivot), and the viewport's own.
  UIRect ContentBounds(glm::vec2 anchoredPosition) const;
  UIRect ViewBounds() const;

 private:
  RectTransform* View() const;
  // Content and viewport when they can scroll; logs once when the content is misplaced.
  bool Ready() const;
  bool CursorInView(glm::vec2 referencePosition, glm::vec2& local) const;
  glm::vec2 Offset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 position);
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);
  glm::vec2 ContentPosition() const;

  glm::vec2 velocity_{0.0f};
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  bool dragging_ = false;
  mutable bool reportedUnready_ = false;
};

}  // namespace engine::ui
