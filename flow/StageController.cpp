/*
 * Drives a level from placement to result through sequences and screen callbacks. Start leads
 * through StartLevel to CoStartLevel, End leads to CoEnd and CoShowEndGameUI, and the ways onward
 * meet in ReloadScene. Since a reload resets the fields here, the next scene learns what to play
 * from GameState: CurrentLevelIndex, ReplayingLevel and ReplayCount. Screens, saved data, ads and
 * analytics are looked up where they are used, and a null one is skipped.
 */
#include "flow/StageController.h"

#include <cmath>

#include "audio/SoundController.h"
#include "flow/DataController.h"
#include "flow/GameState.h"
#include "flow/GlobalController.h"
#include "flow/Implementation.h"
#include "flow/LevelAnalytics.h"
#include "flow/LevelAttribution.h"
#include "flow/LevelController.h"
#include "flow/LevelNumberText.h"
#include "flow/PreferenceKeys.h"
#include "flow/SingleLevelController.h"
#include "flow/StageScreens.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace flingblade {

namespace {

StageScreens* Screens() {
  return Implementation<StageScreens>::Find();
}

// The reward is read from the preferences, apart from the saved coin total, and is 0 when none is
// stored.
int LevelCoinReward() {
  return engine::PreferenceStore::GetInt(PreferenceKeys::CoinCurrent, 0);
}

int SavedCoins() {
  DataController* data = DataController::Instance();
  return data ? data->Data.Coin : 0;
}

}  // namespace

// playTimeInSeconds holds the moment the level started, not a duration. A start at 12.3 read at
// 75.9 gives 63.6, cut to 63.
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
  if (GameState::Get().StartSceneName == engine::Engine::Current().Scenes().ActiveScene().Name()) {
    handedOver_ = true;
    engine::Engine::Current().Scenes().LoadScene("Splash");
    return;
  }
  // Registered only past the handover, so a stage about to be replaced by the splash does not
  // become the instance.
  SetInstance(this);
}

void StageController::OnDestroy() {
  Unregister(this);
}

void StageController::Start() {
  // Returning early from Awake does not keep Start from running, hence the flag.
  if (handedOver_) return;
  isOver_ = false;
  GameState::Edit().CurrentStage = StageScreen::InGame;
  // CurrentStage is set before either branch because SwitchStageUI shows the screen it names. The
  // branches differ only in whether that happens before or after the level is placed.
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
  // A replay number left by Restart overrides CurrentLevelIndex; otherwise the index stays as the
  // previous scene left it. Without saved data the game plays level 1.
  if (useSavedLevel) {
    if (!DataController::Instance()) {
      GameState::Edit().CurrentLevelIndex = 1;
    } else if (GameState::Get().ReplayingLevel > 0) {
      GameState::Edit().CurrentLevelIndex = GameState::Get().ReplayingLevel;
    }
  }
  LevelController* loader = Level();
  if (!loader) {
    engine::Log::Error("the game scene has no level loader; no level is placed");
    return;
  }
  // mapIndex keeps the loader's answer rather than the number asked for, and Restart replays by
  // it.
  mapIndex = loader->LoadLevel(GameState::Get().CurrentLevelIndex, LevelLimit, false);
  StartSequence(CoStartLevel());
}

engine::Sequence StageController::CoStartLevel() {
  if (LevelController* loader = Level()) loader->SetUpLevel();
  for (const auto& tool : cuttingTools) {
    if (tool) tool->SetActive(true);
  }
  co_await engine::WaitSeconds(0.02f);
  // Looked up again because the loader or its level may have gone during the wait.
  LevelController* loader = Level();
  SingleLevelController* level = loader ? loader->Level.Get() : nullptr;
  if (!level) co_return;
  level->SetUp();
  numGoalsDone = 0;
  if (Screens()) Screens()->ShowInGameUI(GameState::Get().CurrentLevelIndex);
  level->StartLevel();
  // The clock starts after the level does, so placement and the wait above do not count as play
  // time.
  playTimeInSeconds = static_cast<float>(engine::Time::RealTime());
  engine::Trace::Write("stage", {{"event", "level_started"},
                                 {"level", GameState::Get().CurrentLevelIndex},
                                 {"template", level->Owner().Name()}});
}

void StageController::StartGame() {
  GameState::Edit().CurrentStage = StageScreen::InGame;
  if (Screens()) Screens()->ShowLevelBreak([this] { StartLevel(); }, 0.3f, 0.0f, true);
}

void StageController::GetBackToLevelSelector() {
  GameState::Edit().CurrentStage = StageScreen::LevelSelector;
  if (!Screens()) return;
  Screens()->ShowLevelBreak(
      [this] {
        LevelController* loader = Level();
        // The level is removed in the callback, when the cover has already faded in, so the player
        // does not see it vanish.
        if (loader && loader->Level) engine::Destroy(&loader->Level->Owner());
        Screens()->SwitchStageUI(false);
        Screens()->ShowLevelSelector();
      },
      0.3f, 0.0f, true);
}

void StageController::GetBackHome() {
  GameState::Edit().CurrentStage = StageScreen::Home;
  ReloadScene();
}

void StageController::ReloadScene() {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  scenes.LoadSceneAsync(scenes.ActiveScene().Name());
}

void StageController::End(bool win) {
  // The first result stands: a loss reported during the two seconds after a win changes nothing.
  if (isOver_) return;
  isOver_ = true;
  engine::Trace::Write(
      "stage",
      {{"event", "level_ended"}, {"level", GameState::Get().CurrentLevelIndex}, {"won", win}});
  StartSequence(CoEnd(win));
  if (Screens()) Screens()->StopMusic();
}

void StageController::SaveProgress() {
  if (DataController* data = DataController::Instance()) data->SaveData();
}

engine::Sequence StageController::CoEnd(bool win) {
  DataController* data = DataController::Instance();
  if (win) {
    co_await engine::WaitSeconds(2.0f);
    ++GameState::Edit().CurrentLevelIndex;
    // Fetched again, since the pointer taken before the wait may be stale.
    data = DataController::Instance();
    // Only a win that goes beyond the saved progress is logged and recorded. With LevelIndex 5,
    // winning level 5 raises the index to 6, logs level 5 and saves 6; winning level 3 again gives
    // 4, and the 5 stays.
    if (data && data->Data.LevelIndex < GameState::Get().CurrentLevelIndex) {
      const int level = GameState::Get().CurrentLevelIndex - 1;
      if (LevelAnalytics* analytics = Implementation<LevelAnalytics>::Find()) {
        analytics->LogLevelComplete(level, PlayTime(), GameState::Get().ReplayCount);
        analytics->LogCustomEvent("checkpoint_" + LevelNumberText(level), "", "");
      }
      if (LevelAttribution* attribution = Implementation<LevelAttribution>::Find()) {
        attribution->LogCustomEvent("af_level_achieved", "af_level", LevelNumberText(level));
      }
      data->Data.LevelIndex = GameState::Get().CurrentLevelIndex;
    }
    SaveProgress();
    StartSequence(CoShowEndGameUI(true));
    // Cleared only after LogLevelComplete has read it. The losing branch keeps the count, so it
    // grows over repeated restarts.
    GameState::Edit().ReplayCount = 0;
  } else {
    co_await engine::WaitSeconds(1.0f);
    if (LevelAnalytics* analytics = Implementation<LevelAnalytics>::Find()) {
      analytics->LogLevelFail(GameState::Get().CurrentLevelIndex, PlayTime(),
                              GameState::Get().ReplayCount);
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
  // Read before the coins are added below, so the display counts from the old total to the new
  // one: 100 with a reward of 20 runs from 100 to 120.
  const int previous = SavedCoins();
  if (Screens()) Screens()->UpdateCoin(previous, previous + reward, 0.3f, nullptr);
  DataController* data = DataController::Instance();
  if (data) {
    data->Data.Coin += reward;
    data->SaveData();
  }
  const int highest = data ? data->Data.LevelIndex : 0;
  // Asks when the saved level is a multiple of 4, such as 8 but not 9. The data check matters
  // because highest falls back to 0, which is also a multiple of 4. Both answers lead to
  // NextLevel, so the dialog cannot change where the flow goes.
  if (data && highest % 4 == 0 && !GameState::Get().IsRated && Screens()) {
    Screens()->ShowRateUs([this] { NextLevel(); }, [this] { NextLevel(); });
  } else {
    NextLevel();
  }
}

// The reward is marked as taken in EarnRewardX, not here, so Next can still take the plain one
// until the video's callback runs.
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
  // Checked again because Next may have taken the reward while the video was up.
  if (rewardTaken_) return;
  rewardTaken_ = true;
  int multiplier = 1;
  if (needle) {
    // Stopped before the multiplier is read. A reward of 20 at multiplier 3 earns 60; without a
    // needle it stays 20.
    needle->StopNeedle();
    multiplier = needle->Multiplier();
  }
  earningX = LevelCoinReward() * multiplier;
  if (LevelAnalytics* analytics = Implementation<LevelAnalytics>::Find()) {
    analytics->LogEarnCurrency("cash", earningX, "xwatchads");
  }
  const int previous = SavedCoins();
  engine::Handle<StageController> self(this);
  if (Screens()) {
    Screens()->UpdateCoin(previous, previous + earningX, 0.3f, [self] {
      if (self) self->NextLevel();
    });
  }
  // Paid and saved here rather than in the callback, so the total does not depend on the count-up
  // finishing.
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

// The skip is logged first, while LevelIndex and ReplayCount still hold the values of the skipped
// level. Skipping level 5 then raises CurrentLevelIndex to 6, and LevelIndex follows only if it
// was lower.
void StageController::SkipLevel() {
  DataController* data = DataController::Instance();
  if (LevelAnalytics* analytics = Implementation<LevelAnalytics>::Find()) {
    analytics->LogLevelSkip(data ? data->Data.LevelIndex : 0, PlayTime(),
                            GameState::Get().ReplayCount);
  }
  GameState::Edit().ReplayCount = 0;
  ++GameState::Edit().CurrentLevelIndex;
  if (data && data->Data.LevelIndex < GameState::Get().CurrentLevelIndex) {
    data->Data.LevelIndex = GameState::Get().CurrentLevelIndex;
  }
  SaveProgress();
  NextLevel();
}

void StageController::NextLevel() {
  // Left set, this number would make StartLevel in the reloaded scene play the old level again.
  GameState::Edit().ReplayingLevel = 0;
  if (Screens()) {
    // The cover stays up (false) because the scene beneath it is being reloaded; StartGame passes
    // true since play goes on in the same scene.
    Screens()->ShowLevelBreak([this] { ReloadScene(); }, 0.3f, 0.0f, false);
  } else {
    ReloadScene();
  }
}

void StageController::ForceStartLevel(int level) {
  if (Screens()) Screens()->HideLevelSelector();
  GameState::Edit().CurrentStage = StageScreen::InGame;
  GameState::Edit().ReplayingLevel = 0;
  // NextLevel does not advance the index, so the reloaded scene plays exactly this level.
  GameState::Edit().CurrentLevelIndex = level;
  if (Screens()) Screens()->StopTween();
  NextLevel();
}

void StageController::Restart() {
  // CoEnd has already advanced CurrentLevelIndex after a win, so the level to repeat travels
  // separately: after winning level 5 the index is 6, while ReplayingLevel brings back mapIndex.
  GameState::Edit().ReplayingLevel = mapIndex;
  ++GameState::Edit().ReplayCount;
  if (Screens()) {
    Screens()->ClearResultScreen([this] { ReloadScene(); });
  } else {
    ReloadScene();
  }
}

void StageController::UpdateScore() {
  ++numGoalsDone;
  // With three goals the third call wins. A total of 0 never matches, because the count is already
  // 1 at the first comparison.
  if (numGoalsDone == numTotalGoals) End(true);
}

}  // namespace flingblade
