// Rewarded videos, the banner and MREC views and the app-open ads of the mediation service, on a
// mediation double.

#include <functional>
#include <string>
#include <vector>

#include "tests/ads/AdsFixture.h"

namespace flingblade::testing {
namespace {

// Plays rewarded, banner, MREC and app-open ads on the mediation double and checks what the
// controller asks of it and what it tells its callers. SetUp installs the services and doubles but
// creates no controllers, so that a test can choose UseAOA through Start or act before the
// initialisation completes. From then on a test calls the controller, reports by hand what the
// service would report, and compares the recorded requests, events and flags.
class MediationShowTest : public AdsFixture {
 public:
  void SetUp() override {
    InstallDesktopServices();
    UseFakeMediation();
    UseRecordingSinks();
  }
  void Start(bool useAOA = false) {
    CreateControllers(useAOA);
    Frames(1);
    mediation_.CompleteInitialization();
  }
  // Turns the view requests into texts such as "hide_view MREC", in the order they were made, so
  // that a test can compare a whole sequence at once.
  std::vector<std::string> ViewRequests() const {
    std::vector<std::string> views;
    for (const auto& request : mediation_.requests) {
      if (request.format == AdFormat::Banner || request.format == AdFormat::MRec) {
        views.push_back(request.what + " " + engine::services::AdFormatName(request.format));
      }
    }
    return views;
  }
};

struct RewardCase {
  const char* name;
  bool loaded;
  // What the service reports after the show: "displayed", "reward", "hidden", "display_failed".
  std::vector<std::string> callbacks;
  // How often the caller's callback must run, and also how many ad_reward_complete events must be
  // sent.
  int rewards;
};

class RewardTest : public MediationShowTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, RunsTheCallbackOnlyForAWatchedReward) {
  Start();
  mediation_.ready[static_cast<size_t>(AdFormat::Rewarded)] = GetParam().loaded;
  const size_t loads = mediation_.Of(AdFormat::Rewarded, "load").size();
  int rewards = 0;
  ads_->ShowRewarded([&rewards] { ++rewards; });
  for (const std::string& callback : GetParam().callbacks) {
    if (callback == "displayed") mediation_.Displayed(AdFormat::Rewarded);
    if (callback == "reward") mediation_.Rewarded();
    if (callback == "hidden") mediation_.Hidden(AdFormat::Rewarded);
    if (callback == "display_failed") {
      mediation_.Events(AdFormat::Rewarded).displayFailed.Invoke("", {-1, "failed"}, {});
    }
    // Each callback gets a frame of its own, so work that the controller puts off to the next
    // frame runs before the next callback arrives.
    Frames(1);
  }
  // Leaves time for delayed work, so that a late second reward or a second load would still be
  // counted below.
  RunUntil(engine::Time::GameTime() + 10);

  EXPECT_EQ(rewards, GetParam().rewards);
  EXPECT_EQ(mediation_.Of(AdFormat::Rewarded, "show").size(), GetParam().loaded ? 1u : 0u);
  // A closed or failed ad loads the next one; a request with nothing loaded asks for nothing.
  EXPECT_EQ(mediation_.Of(AdFormat::Rewarded, "load").size() - loads,
            GetParam().callbacks.empty() ? 0u : 1u);
  // The request is reported first, before anything the callbacks send, and also in NothingLoaded,
  // where no ad follows.
  EXPECT_EQ(attribution_.events.front(),
            (AttributionEvent{"af_rewarded_ferncroft", {{"af_currency", "USD"}}}));
  int completions = 0;
  for (const auto& event : analytics_.Events()) completions += event.name == "ad_reward_complete";
  EXPECT_EQ(completions, GetParam().rewards);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardTest,
    ::testing::Values(RewardCase{"NothingLoaded", false, {}, 0},
                      RewardCase{"WatchedToTheReward", true, {"displayed", "reward", "hidden"}, 1},
                      RewardCase{"ClosedEarly", true, {"displayed", "hidden"}, 0},
                      RewardCase{"DisplayFailed", true, {"display_failed"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediationShowTest, EachRewardGoesToTheCallbackOfTheAdThatWasShown) {
  Start();
  std::vector<std::string> rewarded;
  mediation_.Loaded(AdFormat::Rewarded);
  ads_->ShowRewarded([&] { rewarded.push_back("shop"); });
  mediation_.Rewarded();
  mediation_.Hidden(AdFormat::Rewarded);
  // Not loaded: the request shows nothing and the earlier callback stays.
  ads_->ShowRewarded([&] { rewarded.push_back("lost"); });
  mediation_.Loaded(AdFormat::Rewarded);
  ads_->ShowRewarded([&] { rewarded.push_back("multiplier"); });
  // No frame runs and no hidden callback follows, so the reward must be handed over inside this
  // call and not when the ad closes.
  mediation_.Rewarded();

  EXPECT_EQ(rewarded, (std::vector<std::string>{"shop", "multiplier"}));
}

TEST_F(MediationShowTest, ShowsTheBannerAndTheMrecNeverTogether) {
  Start();
  // The views are created during Start. Their requests are counted here and cut off below, leaving
  // those made by the four calls.
  const size_t created = ViewRequests().size();
  ads_->ShowBanner();
  ads_->ShowMREC();
  ads_->ShowBanner();
  ads_->HideBanner();

  std::vector<std::string> views = ViewRequests();
  views.erase(views.begin(), views.begin() + created);
  // Showing one view first hides the other, even when the other is not on screen: the first
  // ShowBanner gives "hide_view MREC", "show_view BANNER". Three shows with two requests each and
  // the final hide make seven.
  EXPECT_EQ(views, (std::vector<std::string>{"hide_view MREC", "show_view BANNER",
                                             "hide_view BANNER", "show_view MREC", "hide_view MREC",
                                             "show_view BANNER", "hide_view BANNER"}));
  // ShowMREC reports its request to attribution, while the two banner shows and the hide report
  // nothing.
  EXPECT_EQ(attribution_.events,
            (std::vector<AttributionEvent>{{"af_mrec_ferncroft", {{"af_currency", "USD"}}}}));
}

TEST_F(MediationShowTest, ABannerAskedForBeforeTheServiceIsReadyShowsOnceTheViewsExist) {
  // Start is not used because it would complete the initialisation, and the banner must be asked
  // for before that.
  CreateControllers();
  Frames(1);
  ads_->ShowBanner();
  EXPECT_TRUE(ViewRequests().empty()) << "no view exists to show yet";

  mediation_.CompleteInitialization();
  // The early request is remembered and carried out after both views are created, with nothing
  // left for the caller to repeat.
  EXPECT_EQ(ViewRequests(),
            (std::vector<std::string>{"create BANNER", "create MREC", "show_view BANNER"}));
}

// What ShowAOA is asked in, and whether it shows.
struct AppOpenCase {
  const char* name;
  bool useAOA;
  // Runs after Start, so it can use the controllers and send callbacks through the double.
  std::function<void(MediationShowTest&)> arrange;
  bool shows;
};

class MediationAppOpenTest : public MediationShowTest,
                             public ::testing::WithParamInterface<AppOpenCase> {};

void LoadAppOpen(MediationShowTest& t) {
  t.mediation_.Loaded(AdFormat::AppOpen);
}

// An interstitial shown and closed at game time 30, then the given seconds of game time.
std::function<void(MediationShowTest&)> InterstitialClosedAgo(double seconds) {
  // The seconds are captured by value, because the function object runs long after this function
  // has returned.
  return [seconds](MediationShowTest& t) {
    LoadAppOpen(t);
    t.mediation_.Loaded(AdFormat::Interstitial);
    t.RunUntil(30);
    t.ads_->ShowInter();
    t.mediation_.Displayed(AdFormat::Interstitial);
    t.mediation_.Hidden(AdFormat::Interstitial);
    t.RunUntil(30 + seconds);
  };
}

TEST_P(MediationAppOpenTest, ShowsOnResumeOnlyWhenNothingElseCountsAsShowing) {
  Start(GetParam().useAOA);
  GetParam().arrange(*this);
  // The arrangement may have shown an ad already, as in AlreadyShowing, so shows are counted from
  // here.
  const size_t shows = mediation_.Of(AdFormat::AppOpen, "show").size();

  // Coming back from a pause is what makes the controllers try an app-open ad; the test itself
  // does not call ShowAOA here.
  engine_->Get().SetPaused(true);
  engine_->Get().SetPaused(false);

  EXPECT_EQ(mediation_.Of(AdFormat::AppOpen, "show").size() - shows, GetParam().shows ? 1u : 0u);
  // In AlreadyShowing the resume shows nothing, yet the flag must stay set for the ad still on
  // screen. There shows is 1, which makes the expected value true.
  EXPECT_EQ(ads_->isShowingAOA, GetParam().shows || shows > 0);
}

// A closed interstitial goes on counting as showing for a while. Closed at 30, it still blocks the
// app-open ad at 32 but no longer at 33.
INSTANTIATE_TEST_SUITE_P(Refusals, MediationAppOpenTest,
                         ::testing::Values(AppOpenCase{"Loaded", true, LoadAppOpen, true},
                                           AppOpenCase{"UseAOAClear", false, LoadAppOpen, false},
                                           AppOpenCase{"NothingLoaded", true,
                                                       [](MediationShowTest&) {}, false},
                                           AppOpenCase{"AlreadyShowing", true,
                                                       [](MediationShowTest& t) {
                                                         LoadAppOpen(t);
                                                         t.ads_->ShowAOA({});
                                                         // Loads a second ad, so that the refusal comes from
                                                         // the one on screen and not from having nothing
                                                         // ready.
                                                         LoadAppOpen(t);
                                                       },
                                                       false},
                                           AppOpenCase{"RewardedShowing", true,
                                                       [](MediationShowTest& t) {
                                                         LoadAppOpen(t);
                                                         t.mediation_.Loaded(AdFormat::Rewarded);
                                                         t.ads_->ShowRewarded([] {});
                                                       },
                                                       false},
                                           AppOpenCase{"InterstitialClosedTwoSecondsAgo", true,
                                                       InterstitialClosedAgo(2), false},
                                           AppOpenCase{"InterstitialClosedThreeSecondsAgo", true,
                                                       InterstitialClosedAgo(3), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediationShowTest, AClosedAppOpenAdRunsItsCloseCallbackAndLoadsTheNext) {
  Start(/*useAOA=*/true);
  EXPECT_EQ(mediation_.Of(AdFormat::AppOpen, "load").size(), 1u) << "UseAOA loads one at once";
  mediation_.Loaded(AdFormat::AppOpen);
  int closed = 0;
  ASSERT_TRUE(ads_->ShowAOA([&closed] { ++closed; }));

  mediation_.Hidden(AdFormat::AppOpen);

  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads_->isShowingAOA);
  // One load came from the start and the second from the closing.
  EXPECT_EQ(mediation_.Of(AdFormat::AppOpen, "load").size(), 2u);
}

TEST_F(MediationShowTest, ASecondRootFromAReloadedSceneLeavesTheRunningControllersAlone) {
  Start();
  engine::SceneObject* copy = engine::CreateObject("Reloaded root");
  copy->AddComponent<AnalyticsController>();
  copy->AddComponent<AttributionController>();
  copy->AddComponent<AdMediationController>();
  copy->AddComponent<AppOpenAdController>();
  // Gives the copied controllers time to start, since components start in the frame after they are
  // created.
  Frames(2);
  EXPECT_EQ(AdMediationController::Instance(), ads_);
  EXPECT_EQ(AnalyticsController::Instance(), analyticsController_);
  EXPECT_EQ(mediation_.initializeCalls, 1);
  int appOpens = 0;
  for (const auto& event : analytics_.Events()) appOpens += event.name == "app_open";
  EXPECT_EQ(appOpens, 1) << "the copy checks no dependencies and fetches nothing";

  AdInfo ad;
  ad.revenue = 0.01;
  // If the copy had subscribed to the service too, this one callback would produce two
  // ad_impression events.
  mediation_.Events(AdFormat::Interstitial).revenuePaid.Invoke("", ad);
  int impressions = 0;
  for (const auto& event : analytics_.Events()) impressions += event.name == "ad_impression";
  EXPECT_EQ(impressions, 1) << "one report per paid impression";
}

TEST_F(MediationShowTest, TheHiddenDelayOfAClosedAdDoesNotClearTheFlagOfTheNextOne) {
  Start();
  // With no interval the second request passes at once, so the two ads can follow each other
  // within the delay of the first.
  ads_->TimeShowAds = 0;
  mediation_.Loaded(AdFormat::Interstitial);
  ads_->ShowInter();
  mediation_.Hidden(AdFormat::Interstitial);
  RunUntil(engine::Time::GameTime() + 1);
  mediation_.Loaded(AdFormat::Interstitial);
  ads_->ShowInter();
  // This is 3.5 s after the first ad closed, so its delay has run out while the second ad shows. A
  // delay that cleared the flag without regard to the newer ad would fail the next check.
  RunUntil(engine::Time::GameTime() + 2.5);
  EXPECT_TRUE(ads_->IsInterShowing()) << "the second interstitial is still on screen";
  mediation_.Hidden(AdFormat::Interstitial);
  RunUntil(engine::Time::GameTime() + 3);
  EXPECT_FALSE(ads_->IsInterShowing());
}

TEST_F(MediationShowTest, AnAppOpenAdThatFailsToDisplayNoLongerBlocksInterstitials) {
  Start(/*useAOA=*/true);
  mediation_.Loaded(AdFormat::AppOpen);
  int closed = 0;
  ASSERT_TRUE(ads_->ShowAOA([&closed] { ++closed; }));
  mediation_.Events(AdFormat::AppOpen).displayFailed.Invoke("", {-1, "failed"}, {});

  EXPECT_FALSE(ads_->isShowingAOA);
  // An ad that never appeared does not count as closed, so the callback given to ShowAOA is not
  // run, though the next ad is loaded.
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(mediation_.Of(AdFormat::AppOpen, "load").size(), 2u);
  // This is the first interstitial request, so it cannot pass as the second of the run and needs
  // enough time to have gone by.
  RunUntil(20);
  mediation_.Loaded(AdFormat::Interstitial);
  ads_->ShowInter();
  EXPECT_EQ(mediation_.Of(AdFormat::Interstitial, "show").size(), 1u);
}

}  // namespace
}  // namespace flingblade::testing
