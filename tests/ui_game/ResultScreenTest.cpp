// The end-of-level screen on the interface prefab: what a won and a lost level show and when,
// the buttons that take no press while they fade in, and the clearing that calls back only
// once the screen is covered.

#include <functional>

#include "flow/GameState.h"
#include "flow/PreferenceKeys.h"
#include "tests/ui_game/GameScreensFixture.h"
#include "ui/LevelSelectorUI.h"
#include "ui/Shop.h"

namespace flingblade::testing {
namespace {

class ResultScreenTest : public GameScreensFixture {
 protected:
  ResultScreenTest() {
    engine::PreferenceStore::SetInt(PreferenceKeys::CoinCurrent, 35);
    Build();
    GameState::Edit().CurrentStage = StageScreen::InGame;
    ui->SwitchStageUI(true);
    headless.Step(25);
  }

  float NextAlpha() const { return ui->btnNext->GetComponent<engine::ui::CanvasGroup>()->alpha; }
};

TEST_F(ResultScreenTest, AWonLevelOffersTheMultipliedRewardFirstAndTheNextButtonThreeSecondsLate) {
  ASSERT_TRUE(ui);
  ui->coinEnd->text = "stale";
  ui->ShowGameEnd(true);
  EXPECT_TRUE(ui->resultLabel->ActiveSelf());
  EXPECT_EQ(glm::vec3(ui->resultCover->color), glm::vec3(1.0f)) << "a white screen";
  EXPECT_TRUE(ui->wheelGroup->blocksRaycasts);
  EXPECT_FALSE(ui->checkEnemyUI->ActiveSelf());
  EXPECT_FALSE(ui->inGameUI->blocksRaycasts);
  EXPECT_EQ(ui->coinEnd->text, "+35");
  EXPECT_TRUE(ui->btnNext->ActiveSelf());
  EXPECT_TRUE(ui->btnEarnX->ActiveSelf());
  EXPECT_FALSE(ui->btnReplay->ActiveSelf());
  EXPECT_FALSE(ui->btnSkip->ActiveSelf());
  EXPECT_FALSE(ui->resultButtons->blocksRaycasts);

  headless.Step(6);  // 0.1 s
  EXPECT_FLOAT_EQ(ui->inGameUI->alpha, 0.0f);
  EXPECT_NEAR(ui->resultWin->alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(ui->resultCover->color.a, 0.75f, 1e-4f) << "from the start overlay's half dim";
  headless.Step(6);  // 0.2 s: shown, and now the buttons take touches
  for (auto* group : {ui->resultWin.Get(), ui->wheelGroup.Get(), ui->resultButtons.Get()}) {
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << group->Owner().Name();
  }
  EXPECT_FLOAT_EQ(ui->resultCover->color.a, 1.0f);
  EXPECT_FLOAT_EQ(ui->resultFail->alpha, 0.0f);
  headless.Step();
  EXPECT_TRUE(ui->resultButtons->blocksRaycasts);

  headless.Step(180 - 13);  // 3 s after the screen was built
  EXPECT_NEAR(NextAlpha(), 0.0f, 1e-4f);
  headless.Step(3);
  EXPECT_NEAR(NextAlpha(), 0.5f, 1e-4f);
  headless.Step(3);
  EXPECT_FLOAT_EQ(NextAlpha(), 1.0f);
}

TEST_F(ResultScreenTest, ALostLevelDimsToHalfAndOffersReplayAndSkip) {
  ASSERT_TRUE(ui);
  ui->coinEnd->text = "+10";
  const glm::vec3 dim = glm::vec3(ui->resultCover->color);
  ui->ShowGameEnd(false);
  headless.Step(13);
  EXPECT_FLOAT_EQ(ui->resultCover->color.a, 0.5f);
  EXPECT_EQ(glm::vec3(ui->resultCover->color), dim) << "its colour unchanged";
  EXPECT_FLOAT_EQ(ui->resultFail->alpha, 1.0f);
  EXPECT_FLOAT_EQ(ui->resultWin->alpha, 0.0f);
  EXPECT_EQ(ui->coinEnd->text, "+10") << "no coins line on a loss";
  EXPECT_FLOAT_EQ(ui->wheelGroup->alpha, 0.0f);
  EXPECT_FALSE(ui->wheelGroup->blocksRaycasts);
  EXPECT_TRUE(ui->checkEnemyUI->ActiveSelf());
  EXPECT_FALSE(ui->btnNext->ActiveSelf());
  EXPECT_FALSE(ui->btnEarnX->ActiveSelf());
  EXPECT_TRUE(ui->btnReplay->ActiveSelf());
  EXPECT_TRUE(ui->btnSkip->ActiveSelf());
}

// An enemy's knife can reach the fighter while the start overlay still waits for the first tap,
// also while the player looks through a panel opened from it.
TEST_F(ResultScreenTest, ALevelLostBeforePlayBeganTakesTheHomeScreenDown) {
  struct Case {
    const char* name;
    std::function<engine::ui::CanvasGroup*()> open;
  };
  const Case cases[] = {
      {"the start overlay alone", [] { return nullptr; }},
      {"the shop",
       [this] {
         Shop* shop = Find("Shop")->GetComponent<Shop>();
         shop->Show();
         return shop->canvasGroup.Get();
       }},
      {"the settings",
       [this] {
         ui->ShowSetting();
         return ui->settingUI.Get();
       }},
      {"the level selector",
       [this] {
         ui->ShowLevelSelector();
         return ui->levelSelectorUI->canvasGroup.Get();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Build());
    GameState::Edit().CurrentStage = StageScreen::InGame;
    ui->SwitchStageUI(true);
    ui->tutorial->alpha = 1.0f;
    headless.Step(25);
    ASSERT_TRUE(ui->startUI->blocksRaycasts);
    engine::ui::CanvasGroup* panel = c.open();
    headless.Step(30);
    if (panel) {
      ASSERT_FLOAT_EQ(panel->alpha, 1.0f) << "open";
    }
    ui->ShowGameEnd(false);
    EXPECT_FALSE(ui->startUI->blocksRaycasts) << "no start control under the result";
    headless.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ui->startUI->alpha, 0.0f);
    EXPECT_FALSE(ui->startUI->blocksRaycasts);
    EXPECT_FLOAT_EQ(ui->tutorial->alpha, 0.0f);
    EXPECT_FLOAT_EQ(ui->inGameUI->alpha, 0.0f);
    if (panel) {
      EXPECT_FLOAT_EQ(panel->alpha, 0.0f) << "the panel made way for the result";
      EXPECT_FALSE(panel->blocksRaycasts);
    }
    EXPECT_FLOAT_EQ(ui->resultButtons->alpha, 1.0f);
    engine::Destroy(root);
    headless.Step();
  }
}

TEST_F(ResultScreenTest, AResultButtonTakesNoPressWhileItFadesIn) {
  ASSERT_TRUE(ui);
  int presses = 0;
  ui->btnReplay->GetComponent<UIButton>()->onPress.AddListener([&] { ++presses; });
  ui->ShowGameEnd(false);
  headless.Step(3);
  Tap(*ui->btnReplay);
  EXPECT_EQ(presses, 0);
  headless.Step(12);
  Tap(*ui->btnReplay);
  EXPECT_EQ(presses, 1);
}

// The next button waits 3 s unseen, so the player first sees the offer: a tap on it half a
// second in reaches nothing; once it has faded in it is pressed.
TEST_F(ResultScreenTest, TheNextButtonTakesNoPressBeforeItShows) {
  ASSERT_TRUE(ui);
  int presses = 0;
  ui->btnNext->GetComponent<UIButton>()->onPress.AddListener([&] { ++presses; });
  ui->ShowGameEnd(true);
  headless.StepSeconds(0.5);
  Tap(*ui->btnNext);
  EXPECT_EQ(presses, 0);
  headless.StepSeconds(3.0);
  Tap(*ui->btnNext);
  EXPECT_EQ(presses, 1);
}

TEST_F(ResultScreenTest, AnUnwrittenRewardShowsPlusZero) {
  ASSERT_TRUE(ui);
  engine::PreferenceStore::DeleteKey(PreferenceKeys::CoinCurrent);
  ui->ShowGameEnd(true);
  EXPECT_EQ(ui->coinEnd->text, "+0");
}

TEST_F(ResultScreenTest, ClearingCallsBackOnlyOnceTheCoverIsOpaque) {
  ASSERT_TRUE(ui);
  ui->ShowGameEnd(false);
  headless.Step(20);
  int calls = 0;
  ui->ClearResultScreen([&] { ++calls; });
  EXPECT_FALSE(ui->resultLabel->ActiveSelf());
  EXPECT_FALSE(ui->resultButtons->blocksRaycasts) << "at once";
  EXPECT_TRUE(ui->cover->raycastTarget);
  headless.Step(12);  // 0.2 s: the dim is gone, the buttons only begin to fade
  EXPECT_FLOAT_EQ(ui->resultCover->color.a, 0.0f);
  EXPECT_NEAR(ui->resultButtons->alpha, 1.0f, 1e-4f);
  EXPECT_NEAR(ui->resultButtons->Owner().GetTransform().LocalScale().x, 0.5f, 1e-4f);
  headless.Step(17);
  EXPECT_EQ(calls, 0);
  EXPECT_LT(ui->cover->color.a, 1.0f);
  headless.Step();  // 0.5 s
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(ui->cover->color.a, 1.0f);
  headless.StepSeconds(0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(ui->resultButtons->alpha, 0.0f);
}

}  // namespace
}  // namespace flingblade::testing
