// The interstitial pacing rule and the load retries, on a mediation double that the test drives
// frame by frame.

#include <functional>
#include <vector>

#include "tests/ads/AdsFixture.h"

namespace flingblade::testing {
namespace {

// Sends interstitial requests at exact game times and checks which are refused, which show an ad
// and which ask for a load; then fails loads in a row and measures the game time until the next
// one. Both parts compare the request list of the mediation double before and after a step. Both
// also need the same start: services, doubles, controllers, one frame in which the controllers
// start, then the completed initialisation.
enum class Outcome { Refused, Shown, Loads };

struct InterRequest {
  double gameTime;
  bool loaded;  // an interstitial is ready when the request comes
  Outcome outcome;
};

// The requests of a case run in order on the same controllers, so each outcome depends on those
// before it. Times must rise, since RunUntil only moves forward, and must be multiples of the 1/16
// s frame, or the exact comparison of the game time fails: 1.0625 is 17 frames.
struct PacingCase {
  const char* name;
  float interval;
  std::vector<InterRequest> requests;
};

class PacingTest : public AdsFixture, public ::testing::WithParamInterface<PacingCase> {
 public:
  // The doubles replace services that InstallDesktopServices has set, so they come after it, and
  // before the frame in which the controllers start.
  void SetUp() override {
    InstallDesktopServices();
    UseFakeMediation();
    UseRecordingSinks();
    CreateControllers();
    Frames(1);
    mediation_.CompleteInitialization();
  }
};

TEST_P(PacingTest, ShowsAnInterstitialOnlyWhenTheRuleLetsTheRequestPass) {
  ads_->TimeShowAds = GetParam().interval;
  for (const InterRequest& request : GetParam().requests) {
    RunUntil(request.gameTime);
    ASSERT_DOUBLE_EQ(engine::Time::GameTime(), request.gameTime);
    // Written straight into the double, without the loaded callback, so no load event mixes with
    // those of the request.
    mediation_.ready[static_cast<size_t>(AdFormat::Interstitial)] = request.loaded;
    const size_t shows = mediation_.Of(AdFormat::Interstitial, "show").size();
    const size_t loads = mediation_.Of(AdFormat::Interstitial, "load").size();
    const size_t mrecHides = mediation_.Of(AdFormat::MRec, "hide_view").size();
    attribution_.events.clear();

    ads_->ShowInter();

    SCOPED_TRACE(::testing::Message() << "request at game time " << request.gameTime);
    // Loads counts as passed: the request event is sent both when an ad shows and when the request
    // merely asks for a load. A refused request sends none.
    const bool passed = request.outcome != Outcome::Refused;
    EXPECT_EQ(mediation_.Of(AdFormat::Interstitial, "show").size() - shows,
              request.outcome == Outcome::Shown ? 1u : 0u);
    EXPECT_EQ(mediation_.Of(AdFormat::Interstitial, "load").size() - loads,
              request.outcome == Outcome::Loads ? 1u : 0u);
    const std::vector<AttributionEvent> passEvents = {
        {"af_inters_ferncroft", {{"af_currency", "USD"}}}};
    EXPECT_EQ(attribution_.events, passed ? passEvents : std::vector<AttributionEvent>{});
    // Checked after a show alone. The test never reports an ad as hidden, so after a refusal the
    // flag may still stand from an earlier ad.
    if (request.outcome == Outcome::Shown) {
      EXPECT_TRUE(ads_->IsInterShowing());
    }
    // The MREC goes whether or not the request passed.
    EXPECT_EQ(mediation_.Of(AdFormat::MRec, "hide_view").size() - mrecHides, 1u);
  }
}

// The interval counts from the last show and is met when it is exactly reached. In
// RemoteIntervalOf45 the show at 15 makes the request at 50 only 35 s old, which is refused, while
// 60 is exactly 45 s later and shows.
INSTANTIATE_TEST_SUITE_P(
    Rule, PacingTest,
    ::testing::Values(
        // 12 < 20 refuses; the second request of the run passes whatever the time; then 15 s
        // since the last show refuses.
        PacingCase{"Examples",
                   20,
                   {{12, true, Outcome::Refused},
                    {15, true, Outcome::Shown},
                    {30, true, Outcome::Refused}}},
        PacingCase{
            "IntervalExactlyReached",
            20,
            {{12, true, Outcome::Refused}, {15, true, Outcome::Shown}, {35, true, Outcome::Shown}}},
        // The first request passes on time alone; the second-request rule is then spent.
        PacingCase{"FirstRequestAfterTheInterval",
                   20,
                   {{20, true, Outcome::Shown}, {25, true, Outcome::Refused}}},
        PacingCase{
            "IntervalZero",
            0,
            {{1, true, Outcome::Shown}, {1.0625, true, Outcome::Shown}, {2, true, Outcome::Shown}}},
        // A request that passes with nothing loaded asks for a load and leaves the time of the
        // last show alone, so the next request may show at once.
        PacingCase{"PassWithNothingLoaded",
                   20,
                   {{25, false, Outcome::Loads},
                    {26, true, Outcome::Shown},
                    {30, true, Outcome::Refused}}},
        PacingCase{"RemoteIntervalOf45",
                   45,
                   {{12, true, Outcome::Refused},
                    {15, true, Outcome::Shown},
                    {50, true, Outcome::Refused},
                    {60, true, Outcome::Shown}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, AnInterstitialRequestDoesNothingWhileAnAppOpenAdOfTheServiceShows) {
  InstallDesktopServices();
  UseFakeMediation();
  UseRecordingSinks();
  CreateControllers(/*useAOA=*/true);
  Frames(1);
  mediation_.CompleteInitialization();
  mediation_.Loaded(AdFormat::AppOpen);
  mediation_.Loaded(AdFormat::Interstitial);
  ASSERT_TRUE(ads_->ShowAOA({}));
  // Counts requests of all formats, so a hidden view or a load would be noticed as well as a show.
  const size_t requests = mediation_.requests.size();
  attribution_.events.clear();

  RunUntil(1);
  ads_->ShowInter();
  ads_->ShowInter();

  EXPECT_EQ(mediation_.requests.size(), requests) << "not even the MREC is hidden";
  EXPECT_TRUE(attribution_.events.empty());
  mediation_.Hidden(AdFormat::AppOpen);
  // This is the first request that counts, and it is refused on time. The next one passes as the
  // second of the run. Had one of the two blocked requests counted, this one would already have
  // shown.
  ads_->ShowInter();
  EXPECT_EQ(mediation_.Of(AdFormat::Interstitial, "show").size(), 0u)
      << "the requests while the app-open ad showed did not count";
  ads_->ShowInter();
  EXPECT_EQ(mediation_.Of(AdFormat::Interstitial, "show").size(), 1u);
}

// The two formats report a failed load differently: the interstitial puts the error text under
// "placement", the rewarded ad under "errormsg".
struct RetryCase {
  const char* name;
  AdFormat format;
  const char* failEvent;
  const char* failParameter;
};

class RetryTest : public AdsFixture, public ::testing::WithParamInterface<RetryCase> {
 public:
  void SetUp() override {
    InstallDesktopServices();
    UseFakeMediation();
    UseRecordingSinks();
    CreateControllers();
    Frames(1);
    mediation_.CompleteInitialization();
  }

  // Fails the current load and returns the game seconds until the controller loads again.
  double FailAndWaitForTheNextLoad() {
    const AdFormat format = GetParam().format;
    // Taken before the failure is reported, so that a load made inside the callback itself would
    // also end the wait, with a delay of 0.
    const size_t loads = mediation_.Of(format, "load").size();
    const double failedAt = engine::Time::GameTime();
    mediation_.LoadFailed(format, "No fill");
    while (mediation_.Of(format, "load").size() == loads) {
      // Keeps a missing retry from looping forever. 100 s is beyond the longest expected wait of
      // 64 s, and -1 matches no expected delay.
      if (engine::Time::GameTime() > failedAt + 100) return -1;
      Frames(1);
    }
    // Uses the time the double recorded for the load, not the time the loop ended. The waits are
    // whole numbers of frames, 2 s being 32 of them, so the caller can compare them exactly.
    return mediation_.Of(format, "load").back().gameTime - failedAt;
  }
};

TEST_P(RetryTest, WaitsTwoToTheFailureCountGameSecondsUpTo64) {
  // Two to the power of the failure count: the sixth failure gives 64, and the seventh would give
  // 128 but is held at 64.
  const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
  std::vector<double> delays;
  for (size_t i = 0; i < expected.size(); ++i) delays.push_back(FailAndWaitForTheNextLoad());
  EXPECT_EQ(delays, expected);

  // A load that succeeds starts the count again.
  mediation_.Loaded(GetParam().format);
  EXPECT_EQ(FailAndWaitForTheNextLoad(), 2);

  // One analytics event for each failure.
  const AnalyticsEvent failure{GetParam().failEvent, {{GetParam().failParameter, "No fill"}}};
  std::vector<AnalyticsEvent> failures;
  for (const AnalyticsEvent& event : analytics_.Events()) {
    if (event.name == failure.name) failures.push_back(event);
  }
  // Seven failures in the loop and one after the successful load make eight equal events.
  EXPECT_EQ(failures, std::vector<AnalyticsEvent>(expected.size() + 1, failure));
}

TEST_P(RetryTest, WaitsInGameTimeSoTheSlowMotionStretchesTheWait) {
  // Each 1/16 s frame now adds 1/32 s of game time, so the wait of 2 game seconds takes 64 frames,
  // which is 4 s of real time.
  engine::Time::SetTimeScale(0.5f);
  const double realStart = engine::Time::RealTime();
  EXPECT_EQ(FailAndWaitForTheNextLoad(), 2);
  EXPECT_DOUBLE_EQ(engine::Time::RealTime() - realStart, 4);
}

INSTANTIATE_TEST_SUITE_P(Formats, RetryTest,
                         ::testing::Values(RetryCase{"Interstitial", AdFormat::Interstitial,
                                                     "ad_inter_fail", "placement"},
                                           RetryCase{"Rewarded", AdFormat::Rewarded,
                                                     "ad_reward_failed", "errormsg"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flingblade::testing
