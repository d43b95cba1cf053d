// The paths out of a level, each followed through the scene reload, with the process-wide and
// saved state they leave behind.

#include <gtest/gtest.h>

#include "flow/AssetController.h"
#include "flow/DataController.h"
#include "flow/DontDestroyController.h"
#include "flow/FlowRegistration.h"
#include "flow/GameControl.h"
#include "flow/GameState.h"
#include "flow/GlobalController.h"
#include "flow/LevelController.h"
#include "flow/SavedDataRegistration.h"
#include "flow/SingleLevelController.h"
#include "flow/StageController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Trace.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/UIRegistration.h"
#include "tests/support/HeadlessEngine.h"

namespace flingblade {
namespace {

using G = GlobalController;

// Plays the stage scene from start to reload on a headless engine. A test ends the level through
// the referee, picks a way out on the stage controller, steps time past the end sequence and the
// reload, and then checks GameState, the saved record and the level that was placed. The
// constructor clears the store and the global state first, then builds the persistent root, and
// only then loads the scene. That root is kept across reloads, so data can be used throughout,
// while the scene's own controllers are looked up anew at each call.
class StageFlowTest : public ::testing::Test {
 protected:
  StageFlowTest() {
    // Both resets come before any component exists, so what the components read at start-up is a
    // fresh install.
    engine::PreferenceStore::DeleteAll();
    G::ResetState();
    engine::RegisterRenderTypes();
    engine::ui::RegisterUITypes();
    RegisterSavedDataTypes();
    RegisterFlowTypes();
    engine::Trace::SetListener([this](const nlohmann::json& line) {
      if (line["kind"] == "stage") stageEvents.push_back(line);
    });
    // The persistent root the splash scene would have made; test mode rewards videos at once.
    engine::SceneObject* root = engine::CreateObject("GameManager");
    root->AddComponent<DontDestroyController>();
    root->AddComponent<GlobalController>()->ForTesting = true;
    root->AddComponent<AssetController>();
    data = root->AddComponent<DataController>();
    // Runs a frame with the root alone, before the stage scene is loaded on top of it.
    engine.Step();
    EXPECT_TRUE(engine.Get().Scenes().LoadSceneNow("Stage"));
    engine.Step(3);
  }
  ~StageFlowTest() override {
    // The listener captures this fixture, so it is removed before the fixture goes away.
    engine::Trace::SetListener(nullptr);
    engine::PreferenceStore::DeleteAll();
    G::ResetState();
  }

  StageController& Stage() { return *StageController::Instance(); }
  GameControl& Referee() { return *GameControl::Instance(); }
  // Empty when there is no loader or no level, so a failed load shows up as a plain string
  // mismatch.
  std::string PlacedLevel() {
    LevelController* loader = LevelController::Instance();
    return loader && loader->Level ? loader->Level->Owner().Name() : "";
  }
  // Wins the level through the referee. With a count of 0 the loop makes no call, and so declares
  // no win.
  void KillAll() {
    while (Referee().numOfEnemies > 0) Referee().CheckWin();
  }
  // Past the end sequence (2 s after a win, 1 s after a loss, then 0.5 s) and the reload.
  void Settle() { engine.StepSeconds(3.0); }

  engine::testing::HeadlessEngine engine{
      1, engine::testing::HeadlessEngine::SourcePath("tests/data/assets")};
  DataController* data = nullptr;
  std::vector<nlohmann::json> stageEvents;
};

TEST_F(StageFlowTest, AFreshInstallPlaysLevelOneAndReportsTheStart) {
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 1);
  EXPECT_EQ(data->Data.LevelIndex, 1) << "a fresh record's 0 becomes 1";
  EXPECT_EQ(PlacedLevel(), "Level_1");
  EXPECT_EQ(Referee().numOfEnemies, 2);
  ASSERT_FALSE(stageEvents.empty());
  EXPECT_EQ(stageEvents.back()["event"], "level_started");
  EXPECT_EQ(stageEvents.back()["level"], 1);
}

TEST_F(StageFlowTest, WinningThenTakingThePlainReward) {
  KillAll();
  EXPECT_TRUE(Stage().IsOver());
  // Just past the 2 s mark, so the advance has happened while the rest of the end sequence is
  // still to come.
  engine.StepSeconds(2.05);
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 2) << "advanced 2 s after the win";
  EXPECT_EQ(data->Data.LevelIndex, 2);
  EXPECT_EQ(GameState::Get().ReplayCount, 0);
  engine.StepSeconds(1.0);
  // Read right before the reward is taken, so the check measures only what Next adds.
  const int coins = data->Data.Coin;
  Stage().Next();
  EXPECT_EQ(data->Data.Coin, coins + 10) << "5 coins for each of the 2 enemies";
  EXPECT_EQ(GameState::Get().ReplayingLevel, 0);
  Settle();
  EXPECT_EQ(PlacedLevel(), "Level_2") << "the scene was reloaded with the next level";
}

TEST_F(StageFlowTest, WinningThenTheRewardVideo) {
  KillAll();
  Settle();
  const int coins = data->Data.Coin;
  Stage().WatchAdsEarnX();  // rewarded at once in test mode
  // The value is a coin amount and not a factor: the plain reward for 2 enemies is 10.
  EXPECT_EQ(Stage().earningX, 10) << "no needle in this scene: the plain multiple";
  EXPECT_EQ(data->Data.Coin, coins + 10);
  Settle();
  // The win had already advanced the level, and taking the reward through the video must not
  // advance it again.
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 2);
}

TEST_F(StageFlowTest, LosingThenRestartingReplaysTheSameLevel) {
  Referee().Lose();
  Settle();
  Stage().Restart();
  // ReplayingLevel is 1 after a restart and 0 after moving on or forcing a level.
  EXPECT_EQ(GameState::Get().ReplayingLevel, 1);
  EXPECT_EQ(GameState::Get().ReplayCount, 1);
  Settle();
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 1);
  EXPECT_EQ(PlacedLevel(), "Level_1");
  EXPECT_EQ(data->Data.LevelIndex, 1);
  // The count is still there after the reload because it lives in the process-wide state and not
  // in the scene.
  Referee().Lose();
  Settle();
  Stage().Restart();
  EXPECT_EQ(GameState::Get().ReplayCount, 2) << "restarts of the same level add up";
}

TEST_F(StageFlowTest, LosingThenSkippingMovesOn) {
  // Planted so that the reset to 0 below is visible; a fresh state would hold 0 anyway.
  GameState::Edit().ReplayCount = 2;
  Referee().Lose();
  Settle();
  Stage().WatchAdsSkipLevel();
  // Checked before Settle: skipping advances the level and the record at once, ahead of the
  // reload.
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 2);
  EXPECT_EQ(GameState::Get().ReplayCount, 0);
  EXPECT_EQ(data->Data.LevelIndex, 2);
  // A skipped level pays no coins.
  EXPECT_EQ(data->Data.Coin, 0);
  Settle();
  EXPECT_EQ(PlacedLevel(), "Level_2");
}

TEST_F(StageFlowTest, ForcingALevelKeepsTheHighestReached) {
  // Puts the record above the levels played here, so a write of the current level would lower it
  // and be noticed.
  data->Data.LevelIndex = 5;
  Stage().ForceStartLevel(3);
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 3);
  EXPECT_EQ(GameState::Get().ReplayingLevel, 0);
  Settle();
  EXPECT_EQ(PlacedLevel(), "Level_1") << "level 3 of 2 templates cycles to the first";
  EXPECT_EQ(data->Data.LevelIndex, 5);
  // Winning below the highest level reached advances the level but not the record.
  KillAll();
  Settle();
  // From 3 to 4, which is still below the recorded 5, so the record stays as it is.
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 4);
  EXPECT_EQ(data->Data.LevelIndex, 5);
}

TEST_F(StageFlowTest, OnlyTheFirstEndCounts) {
  Referee().Lose();
  // Arrives while the loss's end sequence is still running and has to be ignored.
  Stage().End(true);
  Settle();
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 1) << "the loss decided";
  int ended = 0;
  // The comparison counts as 1 or 0, so the sum is the number of level_ended events.
  for (const auto& e : stageEvents) ended += e["event"] == "level_ended";
  EXPECT_EQ(ended, 1);
}

TEST_F(StageFlowTest, GoingHomeChangesNothingButTheScreen) {
  Stage().GetBackHome();
  // Set at once by GetBackHome; the check after Settle sees InGame because the reloaded stage has
  // started the level again.
  EXPECT_EQ(GameState::Get().CurrentStage, StageScreen::Home);
  Settle();
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 1);
  EXPECT_EQ(GameState::Get().CurrentStage, StageScreen::InGame)
      << "the reloaded stage starts the level";
}

}  // namespace
}  // namespace flingblade
