// The progress bar: a timed fill in game time with its callback at the end, an immediate fill,
// and the star marks.

#include "ui/UILevelProgress.h"

#include "platform/core/Time.h"
#include "tests/ui_game/UIGameFixture.h"

namespace flingblade::testing {
namespace {

// Runs a progress bar built from one filled image and three star objects, and checks the fill
// amount, the callback count and which stars are active. Each call to set progress gives a target
// fill, a star count, a duration and an optional callback. A positive duration is played out over
// engine steps of a sixtieth of a second, while zero or less applies the target within the call.
class UILevelProgressTest : public UIGameFixture {
 protected:
  UILevelProgressTest() {
    engine::SceneObject* canvas = MakeCanvas();
    engine::SceneObject* bar = MakeRect(canvas, "Bar");
    progress = bar->AddComponent<UILevelProgress>();
    fill = MakeImage(bar, "Fill")->GetComponent<engine::ui::Image>();
    fill->type = engine::ui::ImageType::Filled;
    fill->fillAmount = 0.0f;
    progress->fill = engine::Handle<engine::ui::Image>(fill);
    for (int i = 0; i < 3; ++i) {
      progress->starsPass.emplace_back(MakeImage(bar, "Star" + std::to_string(i)));
    }
  }

  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (const auto& star : progress->starsPass) lit.push_back(star->ActiveSelf());
    return lit;
  }

  UILevelProgress* progress = nullptr;
  engine::ui::Image* fill = nullptr;
  int calls = 0;
};

TEST_F(UILevelProgressTest, ATimedFillRunsInGameTimeAndCallsBackAtItsEnd) {
  headless.Step();
  progress->SetProgress(0.8f, 1, 0.5f, [this] { ++calls; });
  headless.Step(15);  // a quarter of a second: half way
  EXPECT_NEAR(fill->fillAmount, 0.4f, 1e-4f);
  EXPECT_EQ(calls, 0);
  headless.Step(15);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.8f);
  EXPECT_EQ(calls, 1);

  // At half speed the same fill takes twice as long.
  engine::Time::SetTimeScale(0.5f);
  // The fill now runs from 0.8 down to 0. Thirty steps are 0.5 s, but only 0.25 s of game time at
  // this scale, so it is half way at 0.4 and the second callback is still to come.
  progress->SetProgress(0.0f, 1, 0.5f, [this] { ++calls; });
  headless.Step(30);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(fill->fillAmount, 0.4f, 1e-4f);
  headless.Step(30);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(UILevelProgressTest, NoDurationFillsAtOnceAndCallsBackAtOnce) {
  for (float duration : {0.0f, -1.0f}) {
    calls = 0;
    progress->SetProgress(0.6f, 2, duration, [this] { ++calls; });
    // No step is taken before these checks, so fill and callback must both be complete when the
    // call returns.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.6f) << duration;
    EXPECT_EQ(calls, 1) << duration;
  }
  progress->SetProgress(0.3f, 0, 0.0f, nullptr);  // no callback is fine
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.3f);
}

TEST_F(UILevelProgressTest, TheFirstStarsShowAndTooManyAreClamped) {
  struct Case {
    int starPass;
    std::vector<bool> lit;
  };
  const Case cases[] = {{0, {false, false, false}},
                        {2, {true, true, false}},
                        {3, {true, true, true}},
                        {7, {true, true, true}},
                        {-1, {false, false, false}}};
  for (const Case& c : cases) {
    // The counts 7 and -1 behave as 3 and 0. Going from three lit to none in the last row also
    // shows that stars are switched off, not just on.
    progress->SetProgress(1.0f, c.starPass, 0.0f, nullptr);
    EXPECT_EQ(Lit(), c.lit) << "starPass " << c.starPass;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace flingblade::testing
