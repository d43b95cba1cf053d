// The rate-us dialog on the interface prefab: every way it closes runs exactly one of its two
// continuations, marks the game rated, and it never shows again.

#include "flow/GameState.h"
#include "flow/PreferenceKeys.h"
#include "tests/ui_game/GameScreensFixture.h"

namespace flingblade::testing {
namespace {

class RateUsTest : public GameScreensFixture {
 protected:
  RateUsTest() {
    Build();
    GameState::Edit().CurrentStage = StageScreen::Home;
    ui->SwitchStageUI(true);
    headless.Step(25);
  }

  UIRateUs& Dialog() { return *ui->rateUI; }
  int LitStars() {
    int lit = 0;
    for (const auto& star : Dialog().stars) lit += star->ActiveSelf() ? 1 : 0;
    return lit;
  }

  void Open() {
    ui->ShowRateUs([this] { closes.push_back("close"); }, [this] { closes.push_back("positive"); });
  }

  std::vector<std::string> closes;
};

TEST_F(RateUsTest, ItZoomsInAndTakesTouchesOnlyOnceShown) {
  ASSERT_TRUE(ui);
  Open();
  engine::SceneObject& content = *Dialog().content;
  EXPECT_NEAR(content.GetTransform().LocalScale().x, 0.6f, 1e-4f);
  headless.Step(6);
  EXPECT_NEAR(content.GetTransform().LocalScale().x, 0.8f, 1e-4f);
  EXPECT_NEAR(Dialog().canvas->alpha, 0.5f, 1e-4f);
  EXPECT_FALSE(Dialog().canvas->blocksRaycasts);
  headless.Step(6);
  EXPECT_FLOAT_EQ(Dialog().canvas->alpha, 1.0f);
  headless.Step();
  EXPECT_TRUE(Dialog().canvas->blocksRaycasts);
}

TEST_F(RateUsTest, EveryCloseRunsExactlyOneContinuationAfterTheFade) {
  struct Case {
    const char* name;
    int stars;  // 0: the close button
    const char* continuation;
    int lit;
    bool reviewAsked;
    bool thanked;
  };
  const Case cases[] = {
      {"one star", 1, "close", 1, false, true},
      {"three stars", 3, "close", 3, false, true},
      {"four stars", 4, "positive", 4, true, false},
      {"five stars", 5, "positive", 5, true, false},
      {"the close button", 0, "close", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState::Edit().IsRated = false;
    engine::PreferenceStore::DeleteAll();
    closes.clear();
    ASSERT_TRUE(Build());
    GameState::Edit().CurrentStage = StageScreen::Home;
    ui->SwitchStageUI(true);
    headless.Step(25);
    const std::string before = Dialog().txtSay->text;
    Open();
    headless.Step(13);
    engine::SceneObject* control =
        c.stars ? &Dialog().stars[c.stars - 1]->Parent()->GetTransform().Owner()
                : Find("RateUs/Content/Close");
    ASSERT_TRUE(control);
    Tap(*control);
    EXPECT_TRUE(GameState::Get().IsRated);
    EXPECT_EQ(engine::PreferenceStore::GetInt(PreferenceKeys::RateUs, 0), 1);
    EXPECT_EQ(engine::PreferenceStore::GetInt(PreferenceKeys::RateGame, 0), c.reviewAsked ? 1 : 0);
    EXPECT_EQ(LitStars(), c.lit);
    EXPECT_EQ(Dialog().txtSay->text, c.thanked ? "Thank you for your rating!" : before);
    // A second tap during the fade-out changes nothing, another star included (it would start
    // the review flow again). The taps took five frames of the fade.
    Tap(*control);
    Tap(Dialog().stars[0]->Parent()->GetTransform().Owner());
    EXPECT_EQ(LitStars(), c.lit);
    headless.Step(6);
    EXPECT_TRUE(closes.empty()) << "not before the 0.2 s fade ends";
    headless.Step();
    EXPECT_EQ(closes, std::vector<std::string>{c.continuation});
    EXPECT_FALSE(Dialog().Owner().ActiveSelf());
    headless.StepSeconds(0.5);
    EXPECT_EQ(closes.size(), 1u);

    // Once rated it never shows again and runs nothing.
    Dialog().Owner().SetActive(true);
    Dialog().canvas->alpha = 0.0f;
    Open();
    headless.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Dialog().canvas->alpha, 0.0f);
    EXPECT_EQ(closes.size(), 1u);
    engine::Destroy(root);
    headless.Step();
  }
}

}  // namespace
}  // namespace flingblade::testing
