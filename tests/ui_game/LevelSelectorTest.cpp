// The level selector's grid and scroll, and the level-jump field's reading of what was typed.

#include "flow/GameState.h"
#include "flow/StageController.h"
#include "tests/ui_game/ShopFixture.h"
#include "ui/LevelSelectorUI.h"
#include "ui/LevelSelectorWidget.h"

namespace flingblade::testing {
namespace {

// The expected targets fit rows of three cells, with 1 at the top and one row's share taken off
// for each row above the level. With 60 levels there are 20 rows; level 10 is on the fourth, so
// three rows lie above it and the target is 1 - 3/20 = 0.85.
TEST(LevelSelectorScroll, TheTargetShowsTheRowOfTheLevelReached) {
  struct Case {
    int levelIndex, levelLimit;
    float target;
  };
  // Levels 3 and 4 stand on either side of a row change. Level 0 and a limit of 0 must both give
  // the top, the latter without a division by zero rows.
  const Case cases[] = {{10, 60, 0.85f}, {1, 60, 1.0f}, {3, 60, 1.0f}, {4, 60, 0.95f},
                        {60, 60, 0.05f}, {0, 60, 1.0f}, {5, 0, 1.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(LevelSelectorUI::ScrollTarget(c.levelIndex, c.levelLimit), c.target, 1e-6f)
        << "level " << c.levelIndex << " of " << c.levelLimit;
  }
}

// Blanks around the number and a single sign are accepted, but anything else left over rejects the
// whole text, so "12a" is not read as 12. Values one past either end of the int range give nothing
// instead of wrapping. Negative numbers do parse; bringing them up to level 1 is left to the
// widget.
TEST(LevelJumpField, ReadsAWholeNumberOrNothing) {
  struct Case {
    const char* text;
    std::optional<int> level;
  };
  const Case cases[] = {{"12", 12},
                        {" 12 ", 12},
                        {"\t7\n", 7},
                        {"-5", -5},
                        {"+8", 8},
                        {"12a", std::nullopt},
                        {"", std::nullopt},
                        {"  ", std::nullopt},
                        {"1 2", std::nullopt},
                        {"3.5", std::nullopt},
                        {"2147483647", 2147483647},
                        {"2147483648", std::nullopt},
                        {"-2147483649", std::nullopt},
                        {"--1", std::nullopt},
                        {"+", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(LevelSelectorWidget::ParseLevel(c.text), c.level) << "'" << c.text << "'";
  }
}

class LevelSelectorTest : public ShopFixture {
 protected:
  // The stage and its limit exist before a test calls Build, and the limit of 60 is what the
  // grid's cell count is later checked against.
  LevelSelectorTest() {
    stage = engine::CreateObject("Stage")->AddComponent<StageController>();
    stage->LevelLimit = 60;
  }
  LevelSelectorUI& Selector() { return *ui->levelSelectorUI; }
  // Levels count from 1 and the grid's children from 0, so this holds only while the cells are
  // laid out in level order.
  LevelItem& Cell(int level) {
    return *Selector()
                .grid->GetTransform()
                .Children()
                .at(level - 1)
                ->Owner()
                .GetComponent<LevelItem>();
  }
  StageController* stage = nullptr;
};

TEST_F(LevelSelectorTest, CellsShowDoneCurrentAndLockedAndTheGridScrollsToTheCurrentRow) {
  data->Data.LevelIndex = 10;
  ASSERT_TRUE(Build());
  GameState::Edit().CurrentStage = StageScreen::LevelSelector;
  ui->SwitchStageUI(true);
  ui->ShowLevelSelector();
  headless.Step(40);
  ASSERT_EQ(Selector().grid->GetTransform().Children().size(), 60u);
  struct Case {
    int level;
    bool done, current, locked;
  };
  // Levels 9, 10 and 11 cover both sides of the current level, while 1 and 60 are the ends of the
  // grid.
  for (Case c :
       {Case{1, true, false, false}, Case{9, true, false, false}, Case{10, false, true, false},
        Case{11, false, false, true}, Case{60, false, false, true}}) {
    LevelItem& cell = Cell(c.level);
    EXPECT_EQ(cell.txtLevel->text, std::to_string(c.level));
    EXPECT_EQ(cell.checkMark->ActiveSelf(), c.done) << c.level;
    EXPECT_EQ(cell.currentMark->ActiveSelf(), c.current) << c.level;
    EXPECT_EQ(cell.lockMark->ActiveSelf(), c.locked) << c.level;
    // Done levels stay open for another play; only a locked cell has its button disabled.
    EXPECT_EQ(cell.buttonScript->Enabled(), !c.locked) << c.level;
  }
  // Level 10 has three of the 20 rows above it, hence 1 - 3/20.
  EXPECT_NEAR(Selector().scroll->VerticalNormalizedPosition(), 0.85f, 1e-3f);

  // Level 11 sits in the view: a tap on its lock starts nothing.
  GameState::Edit().CurrentLevelIndex = 10;
  Tap(Cell(11).lockMark.Get()->GetTransform().Owner());
  // The extra frames give a level start wrongly set off by the tap time to show in the state.
  headless.Step(5);
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 10);
  EXPECT_EQ(GameState::Get().CurrentStage, StageScreen::LevelSelector);
  // An open cell starts its level through the stage flow.
  Tap(Cell(9).txtLevel->Owner());
  // No frames are stepped after this tap, so the level and the screen must have changed by the
  // time Tap returns.
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 9);
  EXPECT_EQ(GameState::Get().CurrentStage, StageScreen::InGame);
}

TEST_F(LevelSelectorTest, TheJumpFieldStepsAndLoadsAnyLevel) {
  data->Data.LevelIndex = 3;
  ASSERT_TRUE(Build());
  auto* jump = Find("LevelSelector/Panel/LevelJump")->GetComponent<LevelSelectorWidget>();
  // The field takes over the saved level only once a frame has run.
  headless.Step();
  EXPECT_EQ(jump->selectedLevel, 3);
  EXPECT_EQ(jump->inpLevel->GetText(), "3");
  jump->inpLevel->SetText(" 12 ");
  EXPECT_EQ(jump->selectedLevel, 12) << "read from the field's change event";
  jump->inpLevel->SetText("");
  EXPECT_EQ(jump->selectedLevel, 0) << "an empty field";
  // The step starts from the 0 of the empty field, so the plain sum would be -1; it is raised to
  // 1.
  jump->OnLevelAlter(-1);
  EXPECT_EQ(jump->selectedLevel, 1) << "never below 1";
  jump->OnLevelAlter(-1);
  EXPECT_EQ(jump->selectedLevel, 1);
  jump->OnLevelAlter(4);
  EXPECT_EQ(jump->inpLevel->GetText(), "5");
  // Typed text is stored as read, without the lower bound that stepping applies, so -5 stays until
  // the load.
  jump->inpLevel->SetText("-5");
  EXPECT_EQ(jump->selectedLevel, -5);
  // A value other than 0 makes the reset by the load visible.
  GameState::Edit().ReplayingLevel = 2;
  // Loading raises -5 to 1, writes that back to the field and makes it both the saved and the
  // current level, so a jump also moves saved progress, here from 3 back to 1.
  jump->LoadSelectedLevel();
  EXPECT_EQ(jump->selectedLevel, 1);
  EXPECT_EQ(jump->inpLevel->GetText(), "1");
  EXPECT_EQ(data->Data.LevelIndex, 1);
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 1);
  EXPECT_EQ(GameState::Get().ReplayingLevel, 0);
}

}  // namespace
}  // namespace flingblade::testing
