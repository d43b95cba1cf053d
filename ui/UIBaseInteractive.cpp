#include "ui/UIBaseInteractive.h"

#include <cmath>

namespace flingblade {

void UIBaseInteractive::OnPointerDown(const engine::ui::PointerEventData&) {
  isDragged = false;
  currentDragFinished = false;
  dragX = dragY = 0.0f;
  onFingerDown.Invoke();
}

void UIBaseInteractive::OnPointerUp(const engine::ui::PointerEventData&) {
  // Raised again after a long drag already let the pressed look go: the release is its own event.
  onFingerUp.Invoke();
}

void UIBaseInteractive::OnPointerClick(const engine::ui::PointerEventData&) {
  if (!isTapped && !isDragged) onPress.Invoke();
  // A one-shot widget is spent by its first click, even one that a drag cancelled.
  if (IsOneTimeInteractable) isTapped = true;
}

void UIBaseInteractive::OnBeginDrag(const engine::ui::PointerEventData& data) {
  if (engine::ui::ScrollRect* root = draggableRoot.Get()) root->OnBeginDrag(data);
  if (rootOnBeginDrag) rootOnBeginDrag(data);
}

void UIBaseInteractive::OnDrag(const engine::ui::PointerEventData& data) {
  dragX = std::abs(data.position.x - data.pressPosition.x);
  dragY = std::abs(data.position.y - data.pressPosition.y);
  // Recomputed each time: sliding back near the start makes the touch a press again.
  isDragged = dragX >= maxPressThresholdX || dragY >= maxPressThresholdY;
  if (!currentDragFinished && (dragX > maxDragThresholdX || dragY > maxDragThresholdY)) {
    currentDragFinished = true;
    onFingerUp.Invoke();
  }
  if (engine::ui::ScrollRect* root = draggableRoot.Get()) root->OnDrag(data);
}

void UIBaseInteractive::OnEndDrag(const engine::ui::PointerEventData& data) {
  if (engine::ui::ScrollRect* root = draggableRoot.Get()) root->OnEndDrag(data);
  if (rootOnEndDrag) rootOnEndDrag(data);
}

}  // namespace flingblade
