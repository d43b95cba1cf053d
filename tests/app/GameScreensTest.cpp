// The real scenes played headless in-process: a won and a lost level through the stage flow, the
// interface and the ad and analytics controllers, with the trace they leave and pictures of the
// screens. FLINGBLADE_SCREENSHOT_DIR, when set, keeps the pictures there (docs/ has them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "flow/CheckEnemyUI.h"
#include "flow/DataController.h"
#include "flow/GameControl.h"
#include "flow/GameState.h"
#include "flow/GlobalController.h"
#include "flow/LevelController.h"
#include "flow/StageController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/GameScenesFixture.h"
#include "ui/BackKeyHandler.h"
#include "ui/GameUIController.h"
#include "ui/Shop.h"
#include "ui/UIRateUs.h"

namespace flingblade {
namespace {

class GameScreensTest : public testing::GameScenesFixture {
 protected:
  void Picture(const std::string& name) {
    const char* keep = std::getenv("FLINGBLADE_SCREENSHOT_DIR");
    const std::string file = (keep ? std::string(keep) : data.Path()) + "/" + name + ".png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 10000u) << "a picture of " << name;
  }
  bool Traced(const std::string& kind, const std::string& key, const std::string& value) const {
    for (const auto& line : trace) {
      if (line["kind"] == kind && line.contains(key) && line[key] == value) return true;
    }
    return false;
  }
  bool AnalyticsEvent(const std::string& name) const { return Traced("analytics", "event", name); }
  bool AdRequest(const std::string& format) const {
    for (const auto& line : trace) {
      if (line["kind"] == "ad_request" && line.dump().find(format) != std::string::npos)
        return true;
    }
    return false;
  }
};

TEST_F(GameScreensTest, AWonLevelShowsTheResultAsksForAdsAndLogsTheCompletion) {
  ASSERT_EQ(game->Scenes().ActiveScene().Name(), "Game");
  Picture("home-screen");
  GameUIController::Instance()->HideNewLevelScene();
  Frames(30);
  Picture("in-game");
  Frames(60 * 15);  // an interstitial needs 20 s since the start of the app
  trace.clear();
  GameControl& referee = *GameControl::Instance();
  ASSERT_FALSE(referee.checkEnemy->images.empty());
  engine::ui::Image& mark = *referee.checkEnemy->images[0].Get();
  const glm::vec2 slot = mark.Rect()->SizeDelta();
  while (referee.numOfEnemies > 0) referee.CheckWin();
  EXPECT_LE(mark.Rect()->SizeDelta().x, slot.x * 1.25f) << "a killed enemy's mark fits the counter";
  EXPECT_LE(mark.Rect()->SizeDelta().y, slot.y * 1.25f) << "a killed enemy's mark fits the counter";
  // The win's confetti, caught before the result screen and its interstitial come up.
  engine::ParticleSystem& confetti = *GameUIController::Instance()->eVictory;
  int waited = 0;
  for (; waited < 60 * 4 && !confetti.IsPlaying(); ++waited) Frames(1);
  EXPECT_TRUE(confetti.IsPlaying()) << "confetti on a win";
  Frames(24);  // the result screen comes half a second after the confetti, with the interstitial
  Picture("won-confetti");
  Frames(60 * 12 - waited - 24);  // the interstitial closing, the next button 3 s late
  Picture("won-result");
  EXPECT_TRUE(AnalyticsEvent("level_complete"));
  EXPECT_TRUE(AnalyticsEvent("checkpoint_001"));
  EXPECT_TRUE(Traced("attribution", "event", "af_level_achieved"));
  EXPECT_TRUE(AdRequest("INTER"));
  EXPECT_TRUE(AdRequest("MREC"));
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 2);
}

TEST_F(GameScreensTest, ALostLevelLogsTheFailureAndAsksForAnInterstitial) {
  GameUIController::Instance()->HideNewLevelScene();
  Frames(60 * 15);
  trace.clear();
  GameControl::Instance()->Lose();
  Frames(60 * 12);
  Picture("lost-result");
  EXPECT_TRUE(AnalyticsEvent("level_fail"));
  EXPECT_TRUE(AnalyticsEvent("fail_level_001"));
  EXPECT_TRUE(AdRequest("INTER"));
  EXPECT_EQ(GameState::Get().CurrentLevelIndex, 1);
}

// The home screen of the levels that show the tutorial: its caption and hand, and the start
// overlay's title and tap pill, leave the fighter and the enemies in sight.
TEST_F(GameScreensTest, TheHomeScreenCoversNeitherTheFighterNorAnEnemy) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(GameState::Get().CurrentLevelIndex, level);
    GameUIController& screens = *GameUIController::Instance();
    ASSERT_FLOAT_EQ(screens.tutorial->alpha, 1.0f);
    std::vector<std::pair<std::string, std::array<glm::vec2, 4>>> covers;
    for (engine::SceneObject* overlay : {&screens.tutorial->Owner(), &screens.startUI->Owner()}) {
      for (int i = 0; i < overlay->GetTransform().ChildCount(); ++i) {
        engine::SceneObject& part = overlay->GetTransform().GetChild(i)->Owner();
        covers.emplace_back(part.Name(),
                            part.GetComponent<engine::ui::RectTransform>()->ScreenCorners());
      }
    }
    const engine::Camera& camera = *engine::Camera::Main();
    for (const char* tag : {"Player", "Enemy"}) {
      for (engine::SceneObject* actor : engine::FindObjectsWithTag(tag)) {
        std::vector<const engine::Transform*> bodies{&actor->GetTransform()};
        for (size_t b = 0; b < bodies.size(); ++b) {
          for (int i = 0; i < bodies[b]->ChildCount(); ++i)
            bodies.push_back(bodies[b]->GetChild(i));
          const glm::vec2 at = glm::vec2(camera.WorldToScreenPoint(bodies[b]->Position()));
          for (const auto& [name, corners] : covers) {
            const bool under = at.x > corners[0].x && at.x < corners[2].x && at.y > corners[0].y &&
                               at.y < corners[2].y;
            EXPECT_FALSE(under) << name << " covers " << bodies[b]->Owner().Name() << " of " << tag;
          }
        }
      }
    }
    screens.HideNewLevelScene();
    GameControl& referee = *GameControl::Instance();
    while (referee.numOfEnemies > 0) referee.CheckWin();
    Frames(60 * 6);
    StageController::Instance()->Next();
    Frames(60 * 2);
  }
}

// The shop opened from the home screen's button, on both tabs, and the level selector reached
// from the home screen, each with its ad.
TEST_F(GameScreensTest, TheShopAndTheLevelSelectorFromTheHomeScreen) {
  DataController::Instance()->Data.LevelIndex = 10;
  DataController::Instance()->Data.Coin = 350;
  GameUIController& screens = *GameUIController::Instance();
  screens.UpdateCoin(0, 350, 0.3f, nullptr);
  Shop& shop = *screens.Owner().GetTransform().Find("Shop")->Owner().GetComponent<Shop>();
  shop.Show();
  Frames(40);
  Picture("shop-weapons");
  shop.OnTabSelect(1);
  Frames(40);
  Picture("shop-skins");
  EXPECT_EQ(BackKeyHandler::Press(), BackKeyHandler::Outcome::ClosedPanel) << "the back key";
  Frames(10);
  EXPECT_FLOAT_EQ(shop.canvasGroup->alpha, 0.0f) << "closed the shop";
  EXPECT_TRUE(screens.startUI->blocksRaycasts) << "back on the home screen";
  // A longer run of levels than the three templates, as a scene offering more would have.
  StageController::Instance()->LevelLimit = 30;
  StageController::Instance()->GetBackToLevelSelector();
  Frames(60);
  EXPECT_EQ(GameState::Get().CurrentStage, StageScreen::LevelSelector);
  EXPECT_TRUE(AdRequest("MREC"));
  Picture("level-selector");
  // The back key leaves the selector as its back button does: home, with a level to start.
  EXPECT_EQ(BackKeyHandler::Press(), BackKeyHandler::Outcome::ClosedPanel);
  Frames(90);
  GameUIController& home = *GameUIController::Instance();
  EXPECT_FLOAT_EQ(home.levelSelectorUI->canvasGroup->alpha, 0.0f);
  EXPECT_TRUE(home.startUI->blocksRaycasts) << "the home screen waits for a tap";
  ASSERT_TRUE(LevelController::Instance());
  EXPECT_TRUE(LevelController::Instance()->Level) << "with a level placed";
}

// After a won level's plain reward, the rate-us dialog holds the next level back only when the
// highest level reached is a multiple of 4 and the player has not rated or closed it before. A
// second press of the next button takes no second reward, the dialog fading in or not.
TEST_F(GameScreensTest, RateUsIsOfferedOnlyAtEveryFourthLevelUntilClosedOnce) {
  struct Case {
    int highest;
    bool rated;
    bool offered;
  };
  for (Case c :
       {Case{4, false, true}, Case{8, false, true}, Case{4, true, false}, Case{5, false, false}}) {
    SCOPED_TRACE("highest " + std::to_string(c.highest) + " rated " + std::to_string(c.rated));
    GameUIController::Instance()->HideNewLevelScene();
    GameControl& referee = *GameControl::Instance();
    while (referee.numOfEnemies > 0) referee.CheckWin();
    Frames(60 * 6);
    DataController& data = *DataController::Instance();
    data.Data.LevelIndex = c.highest;
    GameState::Edit().IsRated = c.rated;
    UIRateUs& dialog = *GameUIController::Instance()->rateUI;
    dialog.OnClose = nullptr;
    const int coins = data.Data.Coin;
    StageController::Instance()->Next();
    const int paid = data.Data.Coin;
    EXPECT_GT(paid, coins);
    // The dialog holds the flow's way on; without it the next level is already on its way.
    EXPECT_EQ(static_cast<bool>(dialog.OnClose), c.offered);
    Frames(3);
    StageController::Instance()->Next();
    EXPECT_EQ(data.Data.Coin, paid) << "one reward a level";
    if (c.offered) dialog.Close(false);
    Frames(60 * 2);  // the cover, the reload and the next level's start
  }
}

}  // namespace
}  // namespace flingblade
