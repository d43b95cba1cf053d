/*
 * Holds the one state object, built on first use, and resets it.
 */
#include "flow/GameState.h"

namespace flingblade {

GameState& GameState::Instance() {
  static GameState state;
  return state;
}

void GameState::Reset() {
  ScreenResolution = {1080.0f, 1920.0f};
  StageCameraSize = 5.0f;
  FixedStageResolution = {1080.0f, 1920.0f};
  // IsSoundOn is a reference, so this also switches off SoundSettings::soundOn.
  IsTutDone = IsHapticOn = IsSoundOn = IsMusicOn = IsDailyShown = IsRated = false;
  LoginDay = PlayTimes = TotalLoseTimes = TotalDistance = 0;
  CurrentLevelIndex = CurrentLevelInGame = ReplayingLevel = ReplayCount = 0;
  StartSceneName = "Game";
  CurrentStage = StageScreen::None;
}

}  // namespace flingblade
