#include "flow/GlobalController.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/TweenManager.h"
#include "platform/services/Haptics.h"

namespace flingblade {

float GlobalController::ScreenRatio() {
  const glm::vec2 size(engine::Input::ScreenSize());
  return size.x / size.y;
}

glm::vec2 GlobalController::ScreenSize() {
  const glm::vec2 size(engine::Input::ScreenSize());
  return {StageCameraSize * size.x * 2.0f / size.y, StageCameraSize * 2.0f};
}

void GlobalController::ResetState() {
  ScreenResolution = {1080.0f, 1920.0f};
  StageCameraSize = 5.0f;
  FixedStageResolution = {1080.0f, 1920.0f};
  IsTutDone = IsHapticOn = IsSoundOn = IsMusicOn = IsDailyShown = IsRated = false;
  LoginDay = PlayTimes = TotalLoseTimes = TotalDistance = 0;
  CurrentLevelIndex = CurrentLevelInGame = ReplayingLevel = ReplayCount = 0;
  StartSceneName = "Game";
  CurrentStage = StageScreen::None;
  instance_.Reset();
}

void GlobalController::Awake() {
  instance_ = engine::Handle<GlobalController>(this);
  engine::Engine::Current().Tweens().SetCapacity(2000);
  engine::Time::SetTargetFrameRate(60);
  if (auto* haptics = engine::services::Haptics::Current()) haptics->Initialize();
  StartSceneName = "Game";
  CurrentStage = StageScreen::Home;
}

void GlobalController::LikePageInstagram(const MissionSuccessEvent* e) {
  if (e) e->Invoke(0);
}
void GlobalController::FollowTwitter(const MissionSuccessEvent* e) {
  if (e) e->Invoke(1);
}
void GlobalController::SubscribeYoutube(const MissionSuccessEvent* e) {
  if (e) e->Invoke(2);
}
void GlobalController::LikePageFacebook(const MissionSuccessEvent* e) {
  if (e) e->Invoke(3);
}

}  // namespace flingblade
