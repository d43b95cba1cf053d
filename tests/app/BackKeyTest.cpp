// Escape (a phone's back key alike) in the real game scene: each open panel closes on it, the
// topmost first; with none open play pauses under the pause panel and a second press resumes it;
// on the home screen, with a touch held and on the result screen nothing happens.

#include <functional>

#include "flow/GameControl.h"
#include "flow/GameState.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Time.h"
#include "tests/app/GameScenesFixture.h"
#include "ui/BackKeyHandler.h"
#include "ui/GameUIController.h"
#include "ui/LevelSelectorUI.h"
#include "ui/PauseMenu.h"
#include "ui/PopUp.h"
#include "ui/Shop.h"
#include "ui/UIRateUs.h"

namespace flingblade::testing {
namespace {

using Outcome = BackKeyHandler::Outcome;

class BackKeyTest : public GameScenesFixture {
 protected:
  GameUIController& Screens() { return *GameUIController::Instance(); }
  static bool Shown(const engine::ui::CanvasGroup* group) { return group && group->alpha > 0.0f; }
};

TEST_F(BackKeyTest, EachPanelClosesOnItTopmostFirst) {
  ASSERT_EQ(game->Scenes().ActiveScene().Name(), "Game");
  engine::ui::CanvasGroup* settings = Screens().settingUI.Get();
  auto* shop = engine::FindObjectOfType<Shop>(true);
  auto* selector = engine::FindObjectOfType<LevelSelectorUI>(true);
  auto* popUp = engine::FindObjectOfType<PopUp>(true);
  UIRateUs* rateUs = Screens().rateUI.Get();
  ASSERT_TRUE(settings && shop && selector && popUp && rateUs);

  struct Case {
    const char* panel;
    std::function<void()> open;
    std::function<bool()> shown;
  };
  const Case panels[] = {
      {"settings", [&] { Screens().ShowSetting(); }, [&] { return Shown(settings); }},
      {"shop", [&] { shop->Show(); }, [&] { return Shown(shop->canvasGroup.Get()); }},
      {"pop-up", [&] { popUp->Show(); }, [&] { return Shown(popUp->content.Get()); }},
      {"rate-us", [&] { rateUs->Show(); }, [&] { return Shown(rateUs->canvas.Get()); }},
  };
  for (const Case& c : panels) {
    SCOPED_TRACE(c.panel);
    c.open();
    Frames(40);
    ASSERT_TRUE(c.shown());
    engine::Input::QueueKey({engine::keys::kEscape, {}, false});
    Frames(1);
    EXPECT_FALSE(PauseMenu::IsIdle());
    Frames(60);
    EXPECT_FALSE(c.shown()) << "closed by the key";
  }
  // Two open at once: the pop-up over the settings goes first, with the back key of a phone.
  Screens().ShowSetting();
  Frames(40);
  popUp->Show();
  Frames(40);
  engine::Input::QueueKey({engine::keys::kBack, {}, false});
  Frames(60);
  EXPECT_FALSE(Shown(popUp->content.Get()));
  EXPECT_TRUE(Shown(settings)) << "under the pop-up, still open";
  engine::Input::QueueKey({engine::keys::kBack, {}, false});
  Frames(60);
  EXPECT_FALSE(Shown(settings));

  // The home screen (the start overlay up): nothing.
  EXPECT_EQ(BackKeyHandler::Press(), Outcome::Nothing);

  // The level selector, last: the key leads home as its back button does, through a reload of
  // the scene (so nothing found above is still there afterwards).
  Screens().ShowLevelSelector();
  Frames(40);
  ASSERT_TRUE(Shown(selector->canvasGroup.Get()));
  EXPECT_EQ(BackKeyHandler::Press(), Outcome::ClosedPanel);
  Frames(90);
  auto* reloaded = engine::FindObjectOfType<LevelSelectorUI>(true);
  ASSERT_TRUE(reloaded);
  EXPECT_FALSE(Shown(reloaded->canvasGroup.Get())) << "closed by the key";
  EXPECT_TRUE(Screens().startUI->blocksRaycasts) << "home, waiting for a tap";
}

TEST_F(BackKeyTest, InPlayItPausesAndResumesButNotWithATouchHeldNorOnTheResult) {
  // The home screen (the start overlay up): nothing.
  EXPECT_EQ(BackKeyHandler::Press(), Outcome::Nothing);

  // In play: the key pauses, the clock stops, a second press resumes as it was.
  Screens().HideNewLevelScene();
  Frames(30);
  const double gameTime = engine::Time::GameTime();
  EXPECT_EQ(BackKeyHandler::Press(), Outcome::Paused);
  Frames(60);
  EXPECT_TRUE(PauseMenu::IsIdle());
  EXPECT_TRUE(Shown(PauseMenu::Instance()->group.Get()));
  EXPECT_NEAR(engine::Time::GameTime(), gameTime, 1e-9) << "no game time passes under the panel";
  EXPECT_EQ(BackKeyHandler::Press(), Outcome::ClosedPanel);
  EXPECT_FALSE(PauseMenu::IsIdle());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  Frames(10);
  EXPECT_GT(engine::Time::GameTime(), gameTime);

  // A touch held in play (an aim): its release would fling the blade under the panel.
  engine::Input::QueuePointer({engine::PointerEventType::Down, {540, 900}, 0});
  Frames(1);
  EXPECT_EQ(BackKeyHandler::Press(), Outcome::Nothing);
  engine::Input::QueuePointer({engine::PointerEventType::Up, {540, 900}, 0});
  Frames(1);

  // The result screen: nothing.
  GameControl& referee = *GameControl::Instance();
  while (referee.numOfEnemies > 0) referee.CheckWin();
  Frames(60 * 4);
  EXPECT_EQ(BackKeyHandler::Press(), Outcome::Nothing);
}

// The pause panel's restart plays the level again and its home button goes back home, both with
// a running clock.
TEST_F(BackKeyTest, ThePausePanelRestartsTheLevelAndGoesHome) {
  Screens().HideNewLevelScene();
  Frames(30);
  ASSERT_EQ(BackKeyHandler::Press(), Outcome::Paused);
  PauseMenu::Instance()->RestartLevel();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  Frames(120);
  EXPECT_EQ(GameState::Get().ReplayCount, 1) << "the same level again";
  EXPECT_FALSE(PauseMenu::IsIdle());

  Screens().HideNewLevelScene();
  Frames(30);
  ASSERT_EQ(BackKeyHandler::Press(), Outcome::Paused);
  PauseMenu::Instance()->GoHome();
  Frames(120);
  EXPECT_EQ(GameState::Get().CurrentStage, StageScreen::InGame) << "a fresh game scene";
  const engine::ui::CanvasGroup* start = Screens().startUI.Get();
  EXPECT_TRUE(start && start->alpha > 0.0f) << "the home screen's start overlay";
}

}  // namespace
}  // namespace flingblade::testing
