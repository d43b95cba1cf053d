#pragma once
// A headless engine on a 1080 x 1920 screen with the interface, 2D physics and the game's screen
// types installed, an empty preference store, fresh global state, and the log's errors collected.
// Helpers build canvases and elements and touch the screen at canvas positions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GlobalController.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HeadlessEngine.h"
#include "ui/GameUIRegistration.h"

namespace flingblade::testing {

class UIGameFixture : public ::testing::Test {
 protected:
  UIGameFixture() {
    engine::Input::SetScreenSize({1080, 1920});
    engine::PreferenceStore::DeleteAll();
    GlobalController::ResetState();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    engine::RegisterPhysicsTypes();
    engine::InstallPhysics(headless.Get());
    RegisterGameUITypes();
    InstallGameUI(headless.Get());
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
  }
  ~UIGameFixture() override {
    engine::Log::SetListener(nullptr);
    GlobalController::ResetState();
    engine::PreferenceStore::DeleteAll();
    engine::Input::SetScreenSize({1080, 1920});
  }

  engine::SceneObject* MakeCanvas() {
    engine::SceneObject* object = engine::CreateObject("Canvas");
    object->AddComponent<engine::ui::RectTransform>();
    object->AddComponent<engine::ui::Canvas>();
    object->AddComponent<engine::ui::CanvasScaler>();
    return object;
  }
  // An element centred on its parent by default.
  engine::SceneObject* MakeRect(engine::SceneObject* parent, const std::string& name,
                                glm::vec2 position = {0, 0}, glm::vec2 size = {200, 200}) {
    engine::SceneObject* object = engine::CreateObject(name, &parent->GetTransform());
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
  }
  engine::SceneObject* MakeImage(engine::SceneObject* parent, const std::string& name,
                                 glm::vec2 position = {0, 0}, glm::vec2 size = {200, 200}) {
    engine::SceneObject* object = MakeRect(parent, name, position, size);
    object->AddComponent<engine::ui::Image>();
    return object;
  }

  // Canvas positions: the canvas covers 1080 x 1920, so (540, 960) is its centre.
  void Press(glm::vec2 at) { Queue(engine::PointerEventType::Down, at); }
  void Drag(glm::vec2 to) { Queue(engine::PointerEventType::Drag, to); }
  void Release(glm::vec2 at) { Queue(engine::PointerEventType::Up, at); }

  engine::testing::HeadlessEngine headless;
  std::vector<std::string> errors;

 private:
  void Queue(engine::PointerEventType type, glm::vec2 at) {
    engine::Input::QueuePointer({type, at, 0});
    headless.Step();
  }
};

}  // namespace flingblade::testing
