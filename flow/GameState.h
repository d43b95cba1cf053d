#pragma once
// The game's process-wide state: what survives every reload of the game scene and lasts until the
// process ends (settings flags, level counters, the current stage screen). There is one object.
// Code reads it through GameState::Get() and writes it through GameState::Edit(), so a search for
// "GameState::Edit" lists every writer. The settings flags, IsRated, IsDailyShown and LoginDay are
// written when the saved data loads.

#include <string>

#include <glm/glm.hpp>

#include "audio/SoundSettings.h"
#include "flow/StageScreen.h"

namespace flingblade {

class GameState {
 public:
  static const GameState& Get() { return Instance(); }
  static GameState& Edit() { return Instance(); }

  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  glm::vec2 ScreenResolution{1080.0f, 1920.0f};
  float StageCameraSize = 5.0f;
  glm::vec2 FixedStageResolution{1080.0f, 1920.0f};
  bool IsTutDone = false;
  bool IsHapticOn = false;
  // Kept where the sound controllers read it (audio sits below the game's state).
  bool& IsSoundOn = SoundSettings::soundOn;
  bool IsMusicOn = false;
  bool IsDailyShown = false;
  int LoginDay = 0;
  bool IsRated = false;
  int PlayTimes = 0;
  int TotalLoseTimes = 0;
  int TotalDistance = 0;
  int CurrentLevelIndex = 0;
  int CurrentLevelInGame = 0;
  std::string StartSceneName = "Game";
  int ReplayingLevel = 0;
  int ReplayCount = 0;
  StageScreen CurrentStage = StageScreen::None;

  // Back to the values of a fresh process.
  void Reset();

 private:
  GameState() = default;
  static GameState& Instance();
};

}  // namespace flingblade
