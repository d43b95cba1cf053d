#pragma once
// A headless engine with the null sound backend, the game's sound types and synthesised clips,
// sound and music on, and every error of the log collected.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/GameAudioRegistration.h"
#include "audio/SynthesisedClips.h"
#include "flow/GameState.h"
#include "flow/GlobalController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "tests/support/HeadlessEngine.h"

namespace flingblade::testing {

class SoundFixture : public ::testing::Test {
 protected:
  explicit SoundFixture(
      const std::string& assetsDir = engine::testing::HeadlessEngine::SourcePath("assets"))
      : engine(1, assetsDir) {
    GlobalController::ResetState();
    GameState::Edit().IsSoundOn = true;
    GameState::Edit().IsMusicOn = true;
    engine::InstallAudio(engine.Get(), true);
    RegisterGameAudioTypes();
    SynthesisedClips::RegisterAll();
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
  }
  ~SoundFixture() override { GlobalController::ResetState(); }

  // Silence of a known length: the null backend keeps it playing for exactly that long.
  static std::shared_ptr<engine::AudioClip> Tone(const std::string& name, double seconds) {
    constexpr int kRate = 1000;
    return std::make_shared<engine::AudioClip>(
        name, kRate, 1, std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f));
  }

  static std::shared_ptr<engine::AudioClip> Clip(const std::string& path) {
    return engine::Resources::Load<engine::AudioClip>(path);
  }

  // The prefab built and awoken, with its Starts run by one frame. A handle, since a duplicate
  // destroys itself in that frame.
  engine::Handle<engine::SceneObject> Spawn(const std::string& prefab) {
    std::string error;
    auto source = engine::Resources::Load<engine::Template>(prefab, &error);
    EXPECT_TRUE(source) << error;
    if (!source) return nullptr;
    engine::Handle<engine::SceneObject> object(engine::Instantiate(*source));
    engine.Step();
    return object;
  }

  // Sources of the object's subtree that are sounding now.
  static int PlayingCount(const engine::SceneObject& object) {
    int playing = 0;
    for (engine::AudioSource* source : object.GetComponentsInChildren<engine::AudioSource>()) {
      if (source->IsPlaying()) ++playing;
    }
    return playing;
  }

  engine::testing::HeadlessEngine engine;
  std::vector<std::string> errors;
};

}  // namespace flingblade::testing
