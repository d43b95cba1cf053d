#pragma once
// What a component implements to receive pointer events. The event system delivers each event
// to the first object, from the touched one up through its parents, with an enabled component
// that handles it, and there to every such component.

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Released over the element that took the press, with no foreign drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

// Owning drags: only an element with a drag handler can be dragged, and it keeps its click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// Keyboard focus: given to the pressed element that handles it, taken by any other press.
class FocusHandler {
 public:
  virtual ~FocusHandler() = default;
  virtual void OnFocus() = 0;
  virtual void OnFocusLost() = 0;
};

}  // namespace engine::ui
