/*
 * Drives the interface through a headless engine, one frame at a time, so that a test can act and
 * check at known moments. A pointer helper queues one event and then steps the engine, so the
 * event is handled before the helper returns. The recorders are components that append their
 * events to a list the test owns, so several of them on one list show the order in which elements
 * were reached. The screen size is static state of Input, set before the interface is installed
 * and put back at the end.
 */
#pragma once
// A headless engine with the interface installed, a 1080 x 1920 screen (one reference pixel a
// screen pixel) and helpers to build elements and to touch the screen.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRegistration.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::ui::testing {

class UIScene : public ::testing::Test {
 protected:
  UIScene() {
    Input::SetScreenSize({1080, 1920});
    RegisterUITypes();
    InstallUI(headless.Get());
  }
  // The size outlives the fixture, so a test that changed it would pass it on to the next one.
  ~UIScene() override { Input::SetScreenSize({1080, 1920}); }

  SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    SceneObject* object = CreateObject(name);
    object->AddComponent<RectTransform>();
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    object->AddComponent<CanvasScaler>();
    return object;
  }

  // An element centred on its parent's centre by default.
  SceneObject* MakeRect(SceneObject* parent, const std::string& name, glm::vec2 position,
                        glm::vec2 size) {
    SceneObject* object = CreateObject(name, &parent->GetTransform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
  }
  SceneObject* MakeImage(SceneObject* parent, const std::string& name, glm::vec2 position,
                         glm::vec2 size) {
    SceneObject* object = MakeRect(parent, name, position, size);
    object->AddComponent<Image>();
    return object;
  }

  // Canvas positions: the canvas covers 1080 x 1920, so (540, 960) is its centre.
  void Press(glm::vec2 at, int id = 0) { Queue(PointerEventType::Down, at, id); }
  void Move(glm::vec2 to, int id = 0) { Queue(PointerEventType::Drag, to, id); }
  void Release(glm::vec2 at, int id = 0) { Queue(PointerEventType::Up, at, id); }
  // Takes two frames, one for the press and one for the release; a test that counts frames has to
  // include the release's.
  void Tap(glm::vec2 at) {
    Press(at);
    Release(at);
  }

  // Dereferences without a check, so it relies on the constructor's InstallUI having added the
  // system.
  EventSystem& Events() { return *headless.Get().FindSystem<EventSystem>(); }

  engine::testing::HeadlessEngine headless;

 private:
  // Stepping here gives each queued event its own frame, so a press and its release do not share
  // one.
  void Queue(PointerEventType type, glm::vec2 at, int id) {
    Input::QueuePointer({type, at, id});
    headless.Step();
  }
};

// Writes "name:event" for every pointer event it receives.
class PressRecorder : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
 public:
  // The log is borrowed: it has to outlive the component, which writes to it on each event.
  PressRecorder(std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {}
  void OnPointerDown(const PointerEventData&) override { log_->push_back(name_ + ":down"); }
  void OnPointerUp(const PointerEventData&) override { log_->push_back(name_ + ":up"); }
  void OnPointerClick(const PointerEventData&) override { log_->push_back(name_ + ":click"); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// Tells a drag's phases apart as "name:begin", "name:drag" and "name:end"; one drag can write the
// middle entry many times.
class DragRecorder : public Component,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
 public:
  DragRecorder(std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {}
  void OnBeginDrag(const PointerEventData&) override { log_->push_back(name_ + ":begin"); }
  void OnDrag(const PointerEventData&) override { log_->push_back(name_ + ":drag"); }
  void OnEndDrag(const PointerEventData&) override { log_->push_back(name_ + ":end"); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace engine::ui::testing
