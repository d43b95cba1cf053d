/*
 * Prepares the process-wide state at start-up and passes ad, review and leaderboard requests on to
 * their services. Awake registers the instance and sets the engine's limits; Start then copies the
 * level from the saved record, so DataController has to be loaded by that time. Services are
 * looked up at each call, and a missing one makes the request do nothing.
 */
#include "flow/GlobalController.h"

#include <algorithm>

#include "flow/AdPlacements.h"
#include "flow/DataController.h"
#include "flow/GameState.h"
#include "flow/Implementation.h"
#include "flow/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/InAppReview.h"
#include "platform/services/Social.h"

#include "flow/PreferenceKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/TweenManager.h"
#include "platform/services/Haptics.h"

namespace flingblade {

float GlobalController::ScreenRatio() {
  const glm::vec2 size(engine::Input::ScreenSize());
  // Width over height, so a 1080 by 1920 screen gives 0.5625.
  return size.x / size.y;
}

glm::vec2 GlobalController::ScreenSize() {
  const glm::vec2 size(engine::Input::ScreenSize());
  const float cameraSize = GameState::Get().StageCameraSize;
  // The camera size is half the visible height. With size 5 on a 1080 by 1920 screen the result is
  // 5 * 1080 * 2 / 1920 = 5.625 wide and 10 high.
  return {cameraSize * size.x * 2.0f / size.y, cameraSize * 2.0f};
}

bool GlobalController::TestSwitchOn() {
  const GlobalController* global = Instance();
  return global && global->ForTesting;
}

void GlobalController::ResetState() {
  GameState::Edit().Reset();
  SetInstance(nullptr);
}

void GlobalController::Awake() {
  SetInstance(this);
  // Without the option the scene's own value stays; nothing here turns the switch off.
  if (Launch().testing) ForTesting = true;  // --testing turns the scene's switch on
  engine::Engine::Current().Tweens().SetCapacity(2000);
  engine::Time::SetTargetFrameRate(60);
  if (auto* haptics = engine::services::Haptics::Current()) haptics->Initialize();
  GameState& state = GameState::Edit();
  state.StartSceneName = "Game";
  state.CurrentStage = StageScreen::Home;
}

void GlobalController::Start() {
  DataController* data = DataController::Instance();
  if (!data) {
    engine::Log::Warning("no saved-data controller: the game starts at level 1 and keeps nothing");
    GameState& state = GameState::Edit();
    state.CurrentLevelIndex = std::max(state.CurrentLevelIndex, 1);
    return;
  }
  // A fresh record holds 0, while levels count from 1. The change is in memory only until
  // something calls SaveData.
  if (data->Data.LevelIndex <= 0) data->Data.LevelIndex = 1;
  GameState::Edit().CurrentLevelIndex = data->Data.LevelIndex;
  // --level N: the player's progress jumps to level N, as the level-jump field sets it.
  if (Launch().startLevel) {
    GameState::Edit().ReplayingLevel = 0;
    // Replaces the loaded progress, even with a lower level, so the next SaveData stores the jump.
    data->Data.LevelIndex = *Launch().startLevel;
    GameState::Edit().CurrentLevelIndex = *Launch().startLevel;
  }
}

bool GlobalController::AdsDropped() const {
  DataController* data = DataController::Instance();
  // Without a data controller NoAds counts as off, and ForTesting alone decides.
  return (data && data->Stats.NoAds) || ForTesting;
}

void GlobalController::ShowBanner() {
  if (AdsDropped()) return;
  if (AdPlacements* ads = Implementation<AdPlacements>::Find()) ads->ShowBanner();
}

// Does not ask AdsDropped, so a banner already on screen can still be taken down after ads are
// switched off.
void GlobalController::HideBanner() {
  if (AdPlacements* ads = Implementation<AdPlacements>::Find()) ads->HideBanner();
}

void GlobalController::ShowMREC() {
  if (AdsDropped()) return;
  if (AdPlacements* ads = Implementation<AdPlacements>::Find()) ads->ShowMREC();
}

void GlobalController::ShowInterstitial() {
  if (AdsDropped()) return;
  if (AdPlacements* ads = Implementation<AdPlacements>::Find()) ads->ShowInter();
}

void GlobalController::ShowRewardedVideo(std::function<void()> callback) {
  // Rewarded videos ignore NoAds. In testing the callback runs at once, before this method
  // returns, so the caller must be ready for it by then.
  if (ForTesting) {
    if (callback) callback();
    return;
  }
  if (AdPlacements* ads = Implementation<AdPlacements>::Find())
    ads->ShowRewarded(std::move(callback));
}

void GlobalController::RateGame() {
  // Set before the review is requested, so the game counts as rated for this run whatever the
  // request brings.
  GameState::Edit().IsRated = true;
  engine::PreferenceStore::SetInt(PreferenceKeys::RateGame, 1);
  auto* review = engine::services::InAppReview::Current();
  if (!review) return;
  review->RequestReviewFlow([](const engine::services::ReviewRequestResult& result) {
    if (!result.info) return;
    // The service is looked up again rather than captured, so the callback holds no pointer that
    // could outlive it.
    if (auto* again = engine::services::InAppReview::Current())
      again->LaunchReviewFlow(*result.info);
  });
}

void GlobalController::ShowLeaderboard() {
  auto* social = engine::services::Social::Current();
  if (social && social->IsAuthenticated()) social->ShowLeaderboard();
}

// This method and the three after it skip a null event and otherwise pass it a fixed number, 0 to
// 3 in the order they stand here.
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
