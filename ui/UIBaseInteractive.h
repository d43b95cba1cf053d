#pragma once
// Base of every pressable widget: turns the interface's pointer events into finger down, finger
// up and press, tells a press from a drag by distance, can be one-shot, and hands drags on to an
// enclosing scroll view so that lists of buttons still scroll.
//
// Owning drags matters: the event system keeps the click of an element that owns the drag, so
// the press thresholds below (not the event system's few-pixel drag start) decide what a press is.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIEvent.h"

namespace flingblade {

class UIBaseInteractive : public engine::Component,
                          public engine::ui::PointerDownHandler,
                          public engine::ui::PointerUpHandler,
                          public engine::ui::PointerClickHandler,
                          public engine::ui::BeginDragHandler,
                          public engine::ui::DragHandler,
                          public engine::ui::EndDragHandler {
 public:
  using DragCallback = std::function<void(const engine::ui::PointerEventData&)>;

  bool isDragged = false;
  bool currentDragFinished = false;
  float dragX = 0.0f;
  float dragY = 0.0f;
  engine::Handle<engine::ui::ScrollRect> draggableRoot;
  DragCallback rootOnBeginDrag;
  DragCallback rootOnEndDrag;
  bool IsOneTimeInteractable = false;
  engine::ui::UIEvent<> onPress;
  engine::ui::UIEvent<> onFingerDown;
  engine::ui::UIEvent<> onFingerUp;
  bool isTapped = false;
  // Reference pixels: a drag this long on either axis is no press.
  float maxPressThresholdX = 100.0f;
  float maxPressThresholdY = 100.0f;
  // Beyond this the pressed look lets go while the finger is still down.
  float maxDragThresholdX = 400.0f;
  float maxDragThresholdY = 400.0f;

  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;
  void OnPointerClick(const engine::ui::PointerEventData& data) override;
  void OnBeginDrag(const engine::ui::PointerEventData& data) override;
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData& data) override;
};

}  // namespace flingblade
