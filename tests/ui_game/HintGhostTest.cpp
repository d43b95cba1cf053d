// The hint button in test mode: the stored first throw of the level shown as a ghost drag, the
// hand where the screen shows it and the aim arrow as the drag would turn it, and no effect on a
// level without a stored solution.

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/AdPlacements.h"
#include "flow/AimPreview.h"
#include "flow/GlobalController.h"
#include "flow/Implementation.h"
#include "flow/SingleLevelController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "tests/ui_game/GameScreensFixture.h"
#include "ui/HintGhost.h"

namespace flingblade::testing {
namespace {

class RecordedAim : public AimPreview {
 public:
  void ShowAim(glm::vec2 drag) override { shown = drag; }
  void HideAim() override { shown.reset(); }
  std::optional<glm::vec2> shown;
};

RecordedAim* recordedAim = nullptr;

class HintGhostTest : public GameScreensFixture {
 protected:
  HintGhostTest() {
    recordedAim = &aim;
    Implementation<AimPreview>::Install([]() -> AimPreview* { return recordedAim; });
    engine::CreateObject("Global")->AddComponent<GlobalController>()->ForTesting = true;
  }
  ~HintGhostTest() override { Implementation<AimPreview>::Install(nullptr); }

  // A level copy as the loader names it, after its template.
  void PlaceLevel(const std::string& name) {
    engine::CreateObject(name)->AddComponent<SingleLevelController>();
  }

  // The point of the screen the hand's pivot (its fingertip) is drawn at, in reference pixels.
  glm::vec2 Fingertip() {
    engine::ui::Canvas::ForceUpdateCanvases();
    const auto corners = ghost->hand->ScreenCorners();
    return glm::mix(corners[0], corners[2], ghost->hand->Pivot());
  }

  bool HandShown() const { return ghost->hand->Owner().ActiveInHierarchy(); }

  RecordedAim aim;
  HintGhost* ghost = nullptr;
};

// The stored throw of the first level: 450 reference pixels to the right from the middle of the
// play area.
TEST_F(HintGhostTest, TheHintShowsTheStoredFirstThrowAsADragUntilATouch) {
  PlaceLevel("Level_1");
  ASSERT_TRUE(Build());
  ghost = root->GetComponent<HintGhost>();
  ASSERT_TRUE(ghost && ghost->hand);
  EXPECT_FALSE(HandShown());
  Reveal(StageScreen::InGame);
  ui->ShowInGameUI(1);

  Tap(*ui->btnHint);
  ASSERT_TRUE(ghost->IsPlaying());
  const glm::vec2 start = HintGhost::kDragStart;
  const glm::vec2 end = start + glm::vec2(450.0f, 0.0f);
  EXPECT_TRUE(HandShown());
  EXPECT_NEAR(glm::distance(Fingertip(), start), 0.0f, 1.0f) << "pressed at the drag's start";
  EXPECT_FALSE(aim.shown) << "no arrow before the finger moves";

  // The hint starts with the press; the tap's release frame is its first.
  headless.Step(HintGhost::kPressFrames + HintGhost::kMoveFrames / 2 - 1);
  EXPECT_NEAR(glm::distance(Fingertip(), glm::mix(start, end, 0.5f)), 0.0f, 1.0f) << "half way";
  ASSERT_TRUE(aim.shown);
  EXPECT_NEAR(aim.shown->x, 225.0f, 1e-3f);
  EXPECT_NEAR(aim.shown->y, 0.0f, 1e-3f);

  headless.Step(HintGhost::kMoveFrames / 2 + HintGhost::kHoldFrames / 2);
  EXPECT_NEAR(glm::distance(Fingertip(), end), 0.0f, 1.0f) << "held at the drag's end";
  ASSERT_TRUE(aim.shown);
  EXPECT_NEAR(aim.shown->x, 450.0f, 1e-3f);

  headless.Step(HintGhost::kHoldFrames / 2 + HintGhost::kLiftFrames / 2);
  EXPECT_FALSE(HandShown()) << "lifted between showings";
  EXPECT_FALSE(aim.shown);
  headless.Step(HintGhost::kLiftFrames / 2 + 1);
  EXPECT_TRUE(HandShown()) << "and pressed again";
  EXPECT_NEAR(glm::distance(Fingertip(), start), 0.0f, 1.0f);

  headless.Step(HintGhost::kPressFrames + 5);
  ASSERT_TRUE(aim.shown);
  Press({200.0f, 1200.0f});
  headless.Step();
  EXPECT_FALSE(ghost->IsPlaying()) << "a touch ends the hint";
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(aim.shown);
  Release({200.0f, 1200.0f});
  EXPECT_TRUE(errors.empty()) << errors.front();
}

class CoveringAd : public AdPlacements {
 public:
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowMREC() override {}
  void ShowInter() override {}
  void ShowRewarded(std::function<void()> onReward) override { onReward(); }
  bool IsShowingFullscreenAds() const override { return showing; }
  bool showing = true;
};

CoveringAd* coveringAd = nullptr;

// A video that pays before it is closed: the drag starts from its beginning once it is gone.
TEST_F(HintGhostTest, TheHintWaitsUntilTheVideoNoLongerCoversTheGame) {
  CoveringAd ad;
  coveringAd = &ad;
  Implementation<AdPlacements>::Install([]() -> AdPlacements* { return coveringAd; });
  PlaceLevel("Level_1");
  ASSERT_TRUE(Build());
  ghost = root->GetComponent<HintGhost>();
  ASSERT_TRUE(ghost->PlayHint());
  headless.Step(HintGhost::kPressFrames + HintGhost::kMoveFrames);
  EXPECT_TRUE(ghost->IsPlaying());
  EXPECT_FALSE(HandShown()) << "under the video";
  EXPECT_FALSE(aim.shown);
  ad.showing = false;
  headless.Step(HintGhost::kPressFrames + HintGhost::kMoveFrames / 2);
  EXPECT_TRUE(HandShown());
  EXPECT_NEAR(glm::distance(Fingertip(), HintGhost::kDragStart + glm::vec2(225.0f, 0.0f)), 0.0f,
              1.0f);
  Implementation<AdPlacements>::Install(nullptr);
}

TEST_F(HintGhostTest, TheHintPlaysItsShowingsThenStops) {
  PlaceLevel("Level_2");
  ASSERT_TRUE(Build());
  ghost = root->GetComponent<HintGhost>();
  ASSERT_TRUE(ghost->PlayHint());
  headless.Step(HintGhost::kShowings * (HintGhost::kPressFrames + HintGhost::kMoveFrames +
                                        HintGhost::kHoldFrames + HintGhost::kLiftFrames));
  EXPECT_FALSE(ghost->IsPlaying());
  EXPECT_FALSE(HandShown());
}

TEST_F(HintGhostTest, ALevelWithoutAStoredSolutionLeavesTheButtonWithoutEffectAndSaysSoOnce) {
  PlaceLevel("Level_999");
  ASSERT_TRUE(Build());
  ghost = root->GetComponent<HintGhost>();
  Reveal(StageScreen::InGame);
  ui->ShowInGameUI(1);
  std::vector<std::string> warnings;
  engine::Log::SetListener([&warnings](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning && line.find("hint") != std::string::npos)
      warnings.push_back(line);
  });
  Tap(*ui->btnHint);
  headless.Step(HintGhost::kPressFrames + HintGhost::kMoveFrames);
  Tap(*ui->btnHint);
  EXPECT_FALSE(ghost->IsPlaying());
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(aim.shown);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("solutions/Level_999"), std::string::npos) << warnings[0];
}

// Stored throws a level author can break: each is refused with the file named, never shown.
TEST(StoredFirstThrow, ABrokenSolutionIsRefusedWithItsFileNamed) {
  const std::string folder = ::testing::TempDir() + "hint_assets";
  std::filesystem::create_directories(folder + "/solutions");
  const std::string previous = engine::Resources::AssetsDir();
  engine::Resources::SetAssetsDir(folder);
  const char* broken[] = {"not json",
                          "{}",
                          R"({"throws": []})",
                          R"({"throws": [{"angle": 0}]})",
                          R"({"throws": [{"angle": "up", "length": 300}]})",
                          R"({"throws": [{"angle": 0, "length": -5}]})",
                          R"({"throws": [{"angle": 0, "length": 1e9}]})"};
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    std::ofstream(folder + "/solutions/Level_7.json") << text;
    std::string error;
    EXPECT_FALSE(HintGhost::StoredFirstThrow(7, error));
    EXPECT_NE(error.find("Level_7"), std::string::npos) << error;
  }
  std::ofstream(folder + "/solutions/Level_7.json")
      << R"({"throws": [{"angle": 90, "length": 300, "wait": 30}]})";
  std::string error;
  const std::optional<GhostDrag> up = HintGhost::StoredFirstThrow(7, error);
  engine::Resources::SetAssetsDir(previous);
  ASSERT_TRUE(up) << error;
  EXPECT_NEAR(up->end.x, HintGhost::kDragStart.x, 1e-3f);
  EXPECT_NEAR(up->end.y, HintGhost::kDragStart.y + 300.0f, 1e-3f) << "90 degrees is up the screen";
}

}  // namespace
}  // namespace flingblade::testing
