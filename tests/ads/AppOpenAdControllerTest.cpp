// The app-open ads of the separate app-open ad service: when they may show, what the splash
// relies on, and the launch count on returning to the app.

#include <functional>
#include <memory>
#include <string>

#include "flow/PreferenceKeys.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/FakeAppOpenAds.h"

namespace flingblade::testing {
namespace {

// Fixture in which the mediation and the app-open service are both fakes, so an initialisation or
// a load completes only when a test says so. SetUp makes appOpenAds_ the current service; each
// test then calls Start itself, because some first write settings or preferences that the
// controllers must find.
class AppOpenTest : public AdsFixture {
 public:
  void SetUp() override {
    InstallDesktopServices();
    UseFakeMediation();
    UseRecordingSinks();
    engine::services::AppOpenAdService::SetCurrent(&appOpenAds_);
  }
  // The frame must run before the two completions: a completion raised while no callback is
  // registered is simply lost, as the app-open fake does nothing without a pending one.
  void Start(bool enabled = true) {
    CreateControllers(/*useAOA=*/false, enabled);
    Frames(1);
    mediation_.CompleteInitialization();
    appOpenAds_.CompleteInitialization();
  }

  FakeAppOpenAds appOpenAds_;
  // Stays null until Serve is called, so code shared with cases that load nothing has to check it
  // first.
  std::shared_ptr<FakeAppOpenAd> ad_;
};

// arrange runs after Start and just before the call under test; shows is the result expected from
// that call.
struct RefusalCase {
  const char* name;
  std::function<void(AppOpenTest&)> arrange;
  bool shows;
};

class AppOpenRefusalTest : public AppOpenTest, public ::testing::WithParamInterface<RefusalCase> {};

// Answers the latest load request, so one must have been recorded: Start has to come first, with
// app-open ads enabled.
void Serve(AppOpenTest& t) {
  t.ad_ = t.appOpenAds_.Serve();
}

// Builds an arrangement that shows an interstitial at 30 s, closes it at once and runs the clock
// on. The argument is added to an absolute time: 2 stops at 32 s, where the app-open ad is still
// refused, and 3 stops at 33 s, where it may show.
std::function<void(AppOpenTest&)> InterstitialClosedAgo(double seconds) {
  return [seconds](AppOpenTest& t) {
    Serve(t);
    t.mediation_.Loaded(AdFormat::Interstitial);
    t.RunUntil(30);
    t.ads_->ShowInter();
    t.mediation_.Displayed(AdFormat::Interstitial);
    t.mediation_.Hidden(AdFormat::Interstitial);
    t.RunUntil(30 + seconds);
  };
}

TEST_P(AppOpenRefusalTest, ShowsOnlyALoadedAdWhileNoFullScreenAdCountsAsShowing) {
  Start();
  GetParam().arrange(*this);
  // The AlreadyShowing case has shown the ad once by now, so the test compares the difference and
  // not the total.
  const int showsBefore = ad_ ? ad_->showCalls : 0;

  const bool shown = appOpen_->ShowAOAAdIfAvailable({});

  EXPECT_EQ(shown, GetParam().shows);
  // Checked apart from the return value, so that reporting a show without making one, or the
  // reverse, fails the test.
  EXPECT_EQ(ad_ ? ad_->showCalls - showsBefore : 0, GetParam().shows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, AppOpenRefusalTest,
    ::testing::Values(
        RefusalCase{"Loaded", Serve, true},
        RefusalCase{"NothingLoadedYet", [](AppOpenTest&) {}, false},
        RefusalCase{"LoadFailed", [](AppOpenTest& t) { t.appOpenAds_.FailLoad("No fill"); }, false},
        RefusalCase{"Disabled",
                    [](AppOpenTest& t) {
                      Serve(t);
                      // Switched off only after an ad was served, so the refusal can't come from a
                      // missing ad.
                      t.appOpen_->AOAEnable = false;
                    },
                    false},
        RefusalCase{"AlreadyShowing",
                    [](AppOpenTest& t) {
                      Serve(t);
                      // The fake never raises closed by itself, so this ad still counts as showing
                      // when the test asks again.
                      t.appOpen_->ShowAOAAdIfAvailable({});
                    },
                    false},
        RefusalCase{"RewardedShowing",
                    [](AppOpenTest& t) {
                      Serve(t);
                      t.mediation_.Loaded(AdFormat::Rewarded);
                      // Neither Displayed nor Hidden is raised: the request to show a rewarded ad
                      // is enough to block the app-open ad.
                      t.ads_->ShowRewarded([] {});
                    },
                    false},
        RefusalCase{"InterstitialClosedTwoSecondsAgo", InterstitialClosedAgo(2), false},
        RefusalCase{"InterstitialClosedThreeSecondsAgo", InterstitialClosedAgo(3), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppOpenTest, WhenDisabledNothingLoadsButTheServiceStillCountsAsInitialised) {
  Start(/*enabled=*/false);
  EXPECT_TRUE(appOpen_->IsInitialized());
  EXPECT_TRUE(appOpenAds_.loads.empty());
  EXPECT_FALSE(appOpen_->ShowAOAAdIfAvailable({}));
}

TEST_F(AppOpenTest, LoadsOnePortraitAdForTheUnitOfTheSettingsFile) {
  // Written before Start, so that the controllers find the unit when they are created.
  WriteDataFile("ads.json", {{"app_open_ad_unit", "pub-123/456"}});
  Start();
  ASSERT_EQ(appOpenAds_.loads.size(), 1u);
  EXPECT_EQ(appOpenAds_.loads[0].adUnit, "pub-123/456");
  EXPECT_EQ(appOpenAds_.loads[0].orientation, engine::services::ScreenOrientation::Portrait);
  appOpenAds_.FailLoad("No fill");
  EXPECT_TRUE(LogContains("error: Failed to load the AOA. (reason: No fill)"));
  // Runs two minutes of game time to give a delayed retry the chance to appear in loads.
  RunUntil(120);
  EXPECT_EQ(appOpenAds_.loads.size(), 1u) << "a failed load is not retried";
}

// The splash asks every frame until an ad is shown, then waits while isShowingAOAAd is set.
struct PresentationCase {
  const char* name;
  // Selects the events raised: true goes through presented, impression, paid and closed; false
  // raises only failedToPresent.
  bool presents;
  // Whether the caller's callback is expected to run. It doesn't after a failure to present, so a
  // waiting caller has to watch isShowingAOAAd and not rely on the callback.
  bool closeCallback;
  const char* logLine;
};

class AppOpenPresentationTest : public AppOpenTest,
                                public ::testing::WithParamInterface<PresentationCase> {};

TEST_P(AppOpenPresentationTest, KeepsTheSplashWaitingUntilTheShownAdIsGone) {
  Start();
  int closed = 0;
  // This refused call passes a callback on the same counter as the next one. Had it been kept,
  // closed would end at 2 instead of 1.
  EXPECT_FALSE(appOpen_->ShowAOAAdIfAvailable([&closed] { ++closed; })) << "nothing loaded yet";
  Serve(*this);
  ASSERT_TRUE(appOpen_->ShowAOAAdIfAvailable([&closed] { ++closed; }));
  // Set by the call itself, before presented is raised; otherwise a splash that polls the flag
  // would stop waiting in between.
  EXPECT_TRUE(appOpen_->isShowingAOAAd) << "already while the ad is being put on screen";
  EXPECT_FALSE(appOpen_->IsAOAAdAvailable());

  if (GetParam().presents) {
    ad_->presented.Invoke();
    ad_->impressionRecorded.Invoke();
    ad_->paid.Invoke({12345, "USD"});
    EXPECT_TRUE(appOpen_->isShowingAOAAd);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(LogContains("info: Displayed app open ad"));
    EXPECT_TRUE(LogContains("info: Recorded ad impression"));
    EXPECT_TRUE(LogContains("info: Received paid event. (currency: USD, value: 12345"));
    ad_->closed.Invoke();
  } else {
    ad_->failedToPresent.Invoke({-1, "no window"});
  }

  EXPECT_FALSE(appOpen_->isShowingAOAAd);
  EXPECT_EQ(closed, GetParam().closeCallback ? 1 : 0);
  // The first load came from Start. The second follows either outcome directly, without a frame in
  // between.
  EXPECT_EQ(appOpenAds_.loads.size(), 2u) << "the next ad is requested";
  EXPECT_TRUE(LogContains(GetParam().logLine));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AppOpenPresentationTest,
    ::testing::Values(PresentationCase{"Closed", true, true, "info: Closed app open ad"},
                      PresentationCase{"FailedToPresent", false, false,
                                       "error: Failed to present the ad (reason: no window)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LaunchCase {
  int appOpenCount;
  bool shows;
};

class AppOpenLaunchTest : public AppOpenTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(AppOpenLaunchTest, ShowsOnResumeFromTheThirdLaunchOn) {
  // Stored before Start so that the controllers already find it. A stored 2 still shows nothing on
  // resume, a stored 3 does.
  engine::PreferenceStore::SetInt(PreferenceKeys::AppOpenCount, GetParam().appOpenCount);
  Start();
  Serve(*this);
  engine_->Get().SetPaused(true);
  EXPECT_EQ(ad_->showCalls, 0) << "going to the background shows nothing";
  // The resume is handled inside this call, as the count is checked without running a frame.
  engine_->Get().SetPaused(false);
  EXPECT_EQ(ad_->showCalls, GetParam().shows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(LaunchCount, AppOpenLaunchTest,
                         ::testing::Values(LaunchCase{0, false}, LaunchCase{1, false},
                                           LaunchCase{2, false}, LaunchCase{3, true},
                                           LaunchCase{7, true}));

}  // namespace
}  // namespace flingblade::testing
