// The level loader and the referee: which template a level number takes, what the referee counts,
// the coin reward it sets and the one outcome it declares.

#include <gtest/gtest.h>

#include "flow/BossHitCount.h"
#include "flow/CheckEnemyUI.h"
#include "flow/FlowRegistration.h"
#include "flow/GameControl.h"
#include "flow/LevelController.h"
#include "flow/SingleLevelController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/ui/UIRegistration.h"
#include "tests/support/HeadlessEngine.h"

namespace flingblade {
namespace {

// Drives the level loader and the referee on a headless engine, each with scene objects the test
// makes itself. The loader works in two steps, LoadLevel to choose and SetUpLevel to place. The
// referee counts tagged objects in GetEnemies, so they must exist before that call, and CheckWin
// then takes one off the count until the level is done. This component stands in as a boss whose
// number of hits the test picks, which the referee reads through BossHitCount.
class TestBoss : public engine::Component, public BossHitCount {
 public:
  explicit TestBoss(int hits) : hits_(hits) {}
  int HitTime() const override { return hits_; }

 private:
  int hits_;
};

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() {
    RegisterFlowTypes();
    engine::ui::RegisterUITypes();
    // Keeps the lines above Info, so a test can assert that a fallback was reported.
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) problems.push_back(line);
    });
    loader = engine::CreateObject("LevelController")->AddComponent<LevelController>();
  }
  // The store outlives the fixture, so a reward left under CoinCurrent would be visible to the
  // next test.
  ~LevelTest() override { engine::PreferenceStore::DeleteAll(); }

  // A referee with an enemy counter whose icon templates are plain images.
  GameControl* MakeReferee() {
    engine::SceneObject* display = engine::CreateObject("EnemyCounter");
    auto* counter = display->AddComponent<CheckEnemyUI>();
    // The order is part of the setup: index 0 is the enemy's icon and index 1 the boss's, and the
    // defeated sprites follow the same order.
    for (const char* name : {"EnemyIcon", "BossIcon"}) {
      engine::SceneObject* icon = engine::CreateObject(name);
      counter->image.emplace_back(icon->AddComponent<engine::ui::Image>());
    }
    auto* referee = engine::CreateObject("GameControl")->AddComponent<GameControl>();
    referee->checkEnemy = engine::Handle<CheckEnemyUI>(counter);
    // Two separate sprite objects, because the tests tell the marks apart by comparing pointers.
    referee->defeated = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};
    return referee;
  }

  engine::testing::HeadlessEngine engine{
      1, engine::testing::HeadlessEngine::SourcePath("tests/data/assets")};
  LevelController* loader;
  std::vector<std::string> problems;
};

TEST_F(LevelTest, LevelNumbersCycleOverTheTemplates) {
  struct Case {
    int level, limit, expected;
  };
  // Level numbers start at 1, so the wrap is (level - 1) % limit + 1: 31 gives 30 % 30 + 1 = 1,
  // and 60 gives 59 % 30 + 1 = 30, where a plain 60 % 30 would give 0.
  for (Case c : {Case{1, 30, 1}, Case{30, 30, 30}, Case{31, 30, 1}, Case{60, 30, 30},
                 Case{61, 30, 1}, Case{7, 1, 1}}) {
    EXPECT_EQ(LevelController::TemplateNumber(c.level, c.limit), c.expected)
        << c.level << "/" << c.limit;
  }
  EXPECT_EQ(LevelController::TemplateNumber(5, 0), 1) << "a limit of 0 counts as 1";
  EXPECT_FALSE(problems.empty());
}

TEST_F(LevelTest, TheNumberIsReadFromALevelsName) {
  struct Case {
    const char* name;
    bool reads;
    int number;
  };
  // The digits must follow "Level_" and run to the end or to another underscore, which accepts
  // "Level_3_copy" and rejects "Level_1a".
  for (Case c :
       {Case{"Level_12", true, 12}, Case{"Level_3_copy", true, 3}, Case{"Level_", false, 0},
        Case{"Level", false, 0}, Case{"Level_1a", false, 0}, Case{"Level_-4", false, 0}}) {
    int number = 0;
    EXPECT_EQ(LevelController::ReadLevelNumber(c.name, number), c.reads) << c.name;
    // What the output argument holds after a failed read is left open.
    if (c.reads) {
      EXPECT_EQ(number, c.number) << c.name;
    }
  }
}

TEST_F(LevelTest, APlacedCopyUsesTheCycledTemplateAndKeepsItsName) {
  // With a limit of 2, level 3 takes template (3 - 1) % 2 + 1 = 1, hence the name Level_1 below.
  EXPECT_EQ(loader->LoadLevel(3, 2, false), 3) << "the level number, not the template's";
  loader->SetUpLevel();
  ASSERT_TRUE(loader->Level);
  EXPECT_EQ(loader->Level->Owner().Name(), "Level_1");
  EXPECT_EQ(loader->Level->Owner().GetTransform().Parent(), &loader->GetTransform());
}

TEST_F(LevelTest, ALevelAlreadyUnderTheLoaderIsPlayedWhateverIsAsked) {
  // Being a child of the loader is what makes this level win over the requested number 5.
  engine::SceneObject* placed = engine::CreateObject("Level_12", &loader->GetTransform());
  placed->AddComponent<SingleLevelController>();
  EXPECT_EQ(loader->LoadLevel(5, 30, false), 12);
  loader->SetUpLevel();
  // The same component as the placed one, so no template copy was set up in its stead.
  EXPECT_EQ(loader->Level.Get(), placed->GetComponent<SingleLevelController>());

  placed->SetName("Handmade");
  EXPECT_EQ(loader->LoadLevel(5, 30, false), 5) << "a name without a number falls back";
  EXPECT_FALSE(problems.empty());
}

TEST_F(LevelTest, AMissingTemplatePlacesNothing) {
  // The return value is the requested number even when no template was found; LoadedLevel is what
  // tells the difference.
  EXPECT_EQ(loader->LoadLevel(9, 9, false), 9);
  EXPECT_FALSE(loader->LoadedLevel);
  loader->SetUpLevel();
  EXPECT_FALSE(loader->Level);
}

TEST_F(LevelTest, TheRefereeCountsEnemiesSetsTheRewardAndMarksIconsFromTheLast) {
  GameControl* referee = MakeReferee();
  for (int i = 0; i < 7; ++i) engine::CreateObject("Enemy")->SetTag("Enemy");
  engine::CreateObject("Boss")->SetTag("Boss");  // with enemies around, bosses do not count
  referee->GetEnemies();
  CheckEnemyUI& counter = *referee->checkEnemy;
  ASSERT_EQ(counter.images.size(), 7u);
  EXPECT_EQ(referee->numOfEnemies, 7);
  EXPECT_FALSE(referee->isBoss);
  // Seven enemies at 5 coins each.
  EXPECT_EQ(engine::PreferenceStore::GetInt("CoinCurrent"), 35);

  // The seven icons have indices 0 to 6 and are marked from the end, so four kills mark 6, 5, 4
  // and 3 and leave 2 alone.
  for (int kill = 0; kill < 4; ++kill) referee->CheckWin();
  EXPECT_EQ(counter.images[3]->sprite, referee->defeated[0]) << "the fourth kill marks icon 3";
  EXPECT_NE(counter.images[2]->sprite, referee->defeated[0]);
  for (int kill = 0; kill < 3; ++kill) referee->CheckWin();
  EXPECT_TRUE(referee->isDone);
  referee->Lose();      // too late: the win stands
  referee->CheckWin();  // one more than was counted: ignored
  EXPECT_EQ(referee->numOfEnemies, 0);
}

TEST_F(LevelTest, ALoneBossCountsItsHits) {
  GameControl* referee = MakeReferee();
  engine::SceneObject* boss = engine::CreateObject("Boss");
  boss->SetTag("Boss");
  boss->AddComponent<TestBoss>(3);
  referee->GetEnemies();
  EXPECT_TRUE(referee->isBoss);
  // Three hits from one boss object, so the count and the icons follow HitTime and not the number
  // of bosses.
  EXPECT_EQ(referee->numOfEnemies, 3);
  EXPECT_EQ(referee->checkEnemy->images.size(), 3u);
  EXPECT_EQ(engine::PreferenceStore::GetInt("CoinCurrent"), 150);
  referee->CheckWin();
  referee->CheckWin();
  EXPECT_FALSE(referee->isDone);
  // After two of three hits icons 2 and 1 are marked, this time with the boss's sprite from index
  // 1.
  EXPECT_EQ(referee->checkEnemy->images[1]->sprite, referee->defeated[1]);
  referee->CheckWin();
  EXPECT_TRUE(referee->isDone);
}

TEST_F(LevelTest, ALevelWithoutEnemiesPaysNothingAndCanOnlyBeLost) {
  GameControl* referee = MakeReferee();
  referee->GetEnemies();
  EXPECT_EQ(referee->numOfEnemies, 0);
  // The default of -1 shows that a 0 was really stored and the key is not just missing.
  EXPECT_EQ(engine::PreferenceStore::GetInt("CoinCurrent", -1), 0);
  referee->Lose();
  EXPECT_TRUE(referee->isDone);
}

}  // namespace
}  // namespace flingblade
