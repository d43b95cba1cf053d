#pragma once
// The game scene's interface prefab built in a headless engine (with the null sound backend),
// its controller at hand, and taps on its elements where the screen shows them.

#include <string>

#include "audio/GameAudioRegistration.h"
#include "audio/SynthesisedClips.h"
#include "flow/GameState.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/ui/Canvas.h"
#include "tests/ui_game/UIGameFixture.h"
#include "ui/GameUIController.h"

namespace flingblade::testing {

class GameScreensFixture : public UIGameFixture {
 protected:
  GameScreensFixture() {
    engine::InstallAudio(headless.Get(), true);
    RegisterGameAudioTypes();
    SynthesisedClips::RegisterAll();
  }

  // Builds the prefab and runs its Starts; the controller, or nullptr (with a failure).
  GameUIController* Build() {
    std::string error;
    auto source = engine::Resources::Load<engine::Template>("prefabs/ui/GameUI", &error);
    EXPECT_TRUE(source) << error;
    if (!source) return nullptr;
    root = engine::Instantiate(*source);
    EXPECT_TRUE(root);
    if (!root) return nullptr;
    ui = root->GetComponent<GameUIController>();
    headless.Step();
    return ui;
  }

  // The centre of an element as the screen shows it, in reference pixels.
  static glm::vec2 CentreOf(const engine::SceneObject& object) {
    engine::ui::Canvas::ForceUpdateCanvases();
    const auto corners = object.GetComponent<engine::ui::RectTransform>()->ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
  // As the scene's start does: the cover fades away and stops catching touches.
  void Reveal(StageScreen stage) {
    GameState::Edit().CurrentStage = stage;
    ui->SwitchStageUI(true);
    headless.Step(25);
  }
  void Tap(const engine::SceneObject& object) {
    const glm::vec2 at = CentreOf(object);
    Press(at);
    Release(at);
  }

  engine::SceneObject* Find(const std::string& path) const {
    engine::Transform* found = root->GetTransform().Find(path);
    EXPECT_TRUE(found) << path;
    return found ? &found->Owner() : nullptr;
  }

  engine::SceneObject* root = nullptr;
  GameUIController* ui = nullptr;
};

}  // namespace flingblade::testing
