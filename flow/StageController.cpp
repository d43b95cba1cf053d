#include "flow/StageController.h"

#include <cmath>

#include "ads/AnalyticsController.h"
#include "ads/AttributionController.h"
#include "audio/SoundController.h"
#include "flow/DataController.h"
#include "flow/GlobalController.h"
#include "flow/LevelController.h"
#include "flow/LevelNumberText.h"
#include "flow/PreferenceKeys.h"
#include "flow/SingleLevelController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "ui/GameUIController.h"
#include "ui/Needle.h"

namespace flingblade {

namespace {

GameUIController* Screens() {
  return GameUIController::Instance();
}

int LevelCoinReward() {
  return engine::PreferenceStore::GetInt(PreferenceKeys::CoinCurrent, 0);
}

int SavedCoins() {
  DataController* data = DataController::Instance();
  return data ? data->Data.Coin : 0;
}

}  // namespace

int StageController::PlayTime() const {
  return static_cast<int>(std::trunc(engine::Time::RealTime() - playTimeInSeconds));
}

int StageController::CurrentLevel() const {
  LevelController* loader = Level();
  return loader ? loader->CurrentLevel : 0;
}

LevelController* StageController::Level() const {
  return LevelController::Instance();
}

void StageController::Awake() {
  // Opened without the splash: hand over to it at once; nothing else here needs to run.
  if (GlobalController::StartSceneName == engine::Engine::Current().Scenes().ActiveScene().Name()) {
    handedOver_ = true;
    engine::Engine::Current().Scenes().LoadScene("Splash");
    return;
  }
  instance_ = engine::Handle<StageController>(this);
}

void StageController::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

void StageController::Start() {
  if (handedOver_) return;
  isOver_ = false;
  GlobalController::CurrentStage = StageScreen::InGame;
  if (noHomeScreen) {
    if (Screens()) Screens()->SwitchStageUI(true);
    StartLevel();
  } else {
    StartLevel();
    if (Screens()) Screens()->SwitchStageUI(true);
  }
  StartSequence(CoStart());
}

engine::Sequence StageController::CoStart() {
  co_await engine::WaitSeconds(0.0f);
  if (GlobalController* global = GlobalController::Instance()) global->ShowBanner();
}

void StageController::StartLevel() {
  if (useSavedLevel) {
    if (!DataController::Instance()) {
      GlobalController::CurrentLevelIndex = 1;
    } else if (GlobalController::ReplayingLevel > 0) {
      GlobalController::CurrentLevelIndex = GlobalController::ReplayingLevel;
    }
  }
  LevelController* loader = Level();
  if (!loader) {
    engine::Log::Error("the game scene has no level loader; no level is placed");
    return;
  }
  mapIndex = loader->LoadLevel(GlobalController::CurrentLevelIndex, LevelLimit, false);
  StartSequence(CoStartLevel());
}

engine::Sequence StageController::CoStartLevel() {
  if (LevelController* loader = Level()) loader->SetUpLevel();
  for (const auto& tool : cuttingTools) {
    if (tool) tool->SetActive(true);
  }
  co_await engine::WaitSeconds(0.02f);
  LevelController* loader = Level();
  SingleLevelController* level = loader ? loader->Level.Get() : nullptr;
  if (!level) co_return;
  level->SetUp();
  numGoalsDone = 0;
  if (Screens()) Screens()->ShowInGameUI(GlobalController::CurrentLevelIndex);
  level->StartLevel();
  playTimeInSeconds = static_cast<float>(engine::Time::RealTime());
  engine::Trace::Write("stage", {{"event", "level_started"},
                                 {"level", GlobalController::CurrentLevelIndex},
                                 {"template", level->Owner().Name()}});
}

void StageController::StartGame() {
  GlobalController::CurrentStage = StageScreen::InGame;
  if (Screens()) Screens()->ShowLevelBreak([this] { StartLevel(); }, 0.3f, 0.0f, true);
}

void StageController::GetBackToLevelSelector() {
  GlobalController::CurrentStage = StageScreen::LevelSelector;
  if (!Screens()) return;
  Screens()->ShowLevelBreak(
      [this] {
        LevelController* loader = Level();
        if (loader && loader->Level) engine::Destroy(&loader->Level->Owner());
        Screens()->SwitchStageUI(false);
        Screens()->ShowLevelSelector();
      },
      0.3f, 0.0f, true);
}

void StageController::GetBackHome() {
  GlobalController::CurrentStage = StageScreen::Home;
  ReloadScene();
}

void StageController::ReloadScene() {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  scenes.LoadSceneAsync(scenes.ActiveScene().Name());
}

void StageController::End(bool win) {
  if (isOver_) return;
  isOver_ = true;
  engine::Trace::Write(
      "stage",
      {{"event", "level_ended"}, {"level", GlobalController::CurrentLevelIndex}, {"won", win}});
  StartSequence(CoEnd(win));
  if (Screens() && Screens()->backSound) Screens()->backSound->Stop();
}

void StageController::SaveProgress() {
  if (DataController* data = DataController::Instance()) data->SaveData();
}

engine::Sequence StageController::CoEnd(bool win) {
  DataController* data = DataController::Instance();
  if (win) {
    co_await engine::WaitSeconds(2.0f);
    ++GlobalController::CurrentLevelIndex;
    data = DataController::Instance();
    if (data && data->Data.LevelIndex < GlobalController::CurrentLevelIndex) {
      const int level = GlobalController::CurrentLevelIndex - 1;
      if (AnalyticsController* analytics = AnalyticsController::Instance()) {
        analytics->LogLevelComplete(level, PlayTime(), GlobalController::ReplayCount);
        analytics->LogCustomEvent("checkpoint_" + LevelNumberText(level), "", "");
      }
      if (AttributionController* attribution = AttributionController::Instance()) {
        attribution->LogCustomEvent("af_level_achieved", "af_level", LevelNumberText(level));
      }
      data->Data.LevelIndex = GlobalController::CurrentLevelIndex;
    }
    SaveProgress();
    StartSequence(CoShowEndGameUI(true));
    GlobalController::ReplayCount = 0;
  } else {
    co_await engine::WaitSeconds(1.0f);
    if (AnalyticsController* analytics = AnalyticsController::Instance()) {
      analytics->LogLevelFail(GlobalController::CurrentLevelIndex, PlayTime(),
                              GlobalController::ReplayCount);
    }
    StartSequence(CoShowEndGameUI(false));
  }
}

engine::Sequence StageController::CoShowEndGameUI(bool win) {
  if (win) {
    if (SoundController* sound = SoundController::Instance())
      sound->PlaySingle(sfxWin, 1.0f, false, 1.0f);
    if (Screens()) Screens()->ShowConfetti();
  }
  co_await engine::WaitSeconds(0.5f);
  if (Screens()) Screens()->ShowGameEnd(win);
  if (GlobalController* global = GlobalController::Instance()) {
    global->ShowInterstitial();
    global->ShowMREC();
  }
}

void StageController::Next() {
  if (rewardTaken_) return;
  rewardTaken_ = true;
  const int reward = LevelCoinReward();
  const int previous = SavedCoins();
  if (Screens()) Screens()->UpdateCoin(previous, previous + reward, 0.3f, nullptr);
  DataController* data = DataController::Instance();
  if (data) {
    data->Data.Coin += reward;
    data->SaveData();
  }
  const int highest = data ? data->Data.LevelIndex : 0;
  if (data && highest % 4 == 0 && !GlobalController::IsRated && Screens()) {
    Screens()->ShowRateUs([this] { NextLevel(); }, [this] { NextLevel(); });
  } else {
    NextLevel();
  }
}

void StageController::WatchAdsEarnX() {
  if (rewardTaken_) return;
  if (GlobalController* global = GlobalController::Instance()) {
    engine::Handle<StageController> self(this);
    global->ShowRewardedVideo([self] {
      if (self) self->EarnRewardX();
    });
  }
}

void StageController::EarnRewardX() {
  if (rewardTaken_) return;
  rewardTaken_ = true;
  int multiplier = 1;
  if (needle) {
    needle->StopNeedle();
    multiplier = needle->multiplier;
  }
  earningX = LevelCoinReward() * multiplier;
  if (AnalyticsController* analytics = AnalyticsController::Instance()) {
    analytics->LogEarnCurrency("cash", earningX, "xwatchads");
  }
  const int previous = SavedCoins();
  engine::Handle<StageController> self(this);
  if (Screens()) {
    Screens()->UpdateCoin(previous, previous + earningX, 0.3f, [self] {
      if (self) self->NextLevel();
    });
  }
  if (DataController* data = DataController::Instance()) {
    data->Data.Coin += earningX;
    data->SaveData();
  }
}

void StageController::WatchAdsSkipLevel() {
  if (GlobalController* global = GlobalController::Instance()) {
    engine::Handle<StageController> self(this);
    global->ShowRewardedVideo([self] {
      if (self) self->SkipLevel();
    });
  }
}

void StageController::SkipLevel() {
  DataController* data = DataController::Instance();
  if (AnalyticsController* analytics = AnalyticsController::Instance()) {
    analytics->LogLevelSkip(data ? data->Data.LevelIndex : 0, PlayTime(),
                            GlobalController::ReplayCount);
  }
  GlobalController::ReplayCount = 0;
  ++GlobalController::CurrentLevelIndex;
  if (data && data->Data.LevelIndex < GlobalController::CurrentLevelIndex) {
    data->Data.LevelIndex = GlobalController::CurrentLevelIndex;
  }
  SaveProgress();
  NextLevel();
}

void StageController::NextLevel() {
  GlobalController::ReplayingLevel = 0;
  if (Screens()) {
    Screens()->ShowLevelBreak([this] { ReloadScene(); }, 0.3f, 0.0f, false);
  } else {
    ReloadScene();
  }
}

void StageController::ForceStartLevel(int level) {
  if (Screens()) Screens()->HideLevelSelector();
  GlobalController::CurrentStage = StageScreen::InGame;
  GlobalController::ReplayingLevel = 0;
  GlobalController::CurrentLevelIndex = level;
  if (Screens()) Screens()->StopTween();
  NextLevel();
}

void StageController::Restart() {
  GlobalController::ReplayingLevel = mapIndex;
  ++GlobalController::ReplayCount;
  if (Screens()) {
    Screens()->ClearResultScreen([this] { ReloadScene(); });
  } else {
    ReloadScene();
  }
}

void StageController::UpdateScore() {
  ++numGoalsDone;
  if (numGoalsDone == numTotalGoals) End(true);
}

}  // namespace flingblade
