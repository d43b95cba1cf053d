// The sandbox ad network behind the ad mediation interface: load latency in game time, fill and
// failure rates, the order of every callback, rewards only for a watched video, revenue records.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/services/AdLayout.h"
#include "platform/services/AppOpenAdService.h"
#include "tests/services/AdRecorder.h"
#include "tests/services/ServicesFixture.h"

namespace engine::services {
namespace {

using Names = std::vector<std::string>;

// Loads take exactly one game second; test ads last 2 s (interstitial) and 3 s (rewarded).
nlohmann::json Settings(double fill = 1, double failure = 0) {
  // Equal ends of the latency range fix every load at 1.0 s, and a single network fixes the name,
  // so tests can count frames and compare names exactly. The two rates stay open for the tests
  // that need other outcomes.
  return {{"fill_rate", fill},
          {"failure_rate", failure},
          {"load_latency_seconds", nlohmann::json::array({1.0, 1.0})},
          {"init_seconds", 0},
          {"interstitial_seconds", 2},
          {"rewarded_seconds", 3},
          {"networks", nlohmann::json::array({"Net A"})},
          {"revenue", {{"REWARDED", nlohmann::json::array({0.01, 0.02})}}}};
}

class SandboxAdMediationTest : public ServicesFixture {
 protected:
  void StartAds(const nlohmann::json& settings = Settings(), unsigned seed = 1,
                ServicesConfig config = {}) {
    Start(settings, seed, config);
    Input::SetScreenSize({1080, 1920});
    ads_ = AdMediation::Current();
    ASSERT_NE(ads_, nullptr);
    // The recorder subscribes before Initialize and before any load, so no callback can arrive
    // unrecorded.
    recorder_ = std::make_unique<AdRecorder>(*ads_);
    ads_->SetSdkKey("sdk-key-secret");
    ads_->Initialize();
    // With init_seconds at 0, one frame is enough for the network to report itself initialised.
    Step();
    ASSERT_TRUE(ads_->IsInitialized());
  }

  // Loads and waits the one second of latency.
  void LoadReady(AdFormat format, const std::string& unit) {
    ads_->Load(format, unit);
    // A headless frame is 1/60 s of game time, so 60 frames are the one second of latency.
    Step(60);
    ASSERT_TRUE(ads_->IsReady(format, unit));
  }

  AdMediation* ads_ = nullptr;
  std::unique_ptr<AdRecorder> recorder_;
};

TEST_F(SandboxAdMediationTest, LoadAnswersAfterItsLatencyWithTheRatesOutcome) {
  struct Case {
    double fill, failure;
    const char* callback;
    int code;
  };
  // A fill rate of 0 gives no ad, and a failure rate of 1 gives a network error even though the
  // fill rate is 1. Code 0 is the default error that the recorder stores with "loaded".
  for (const Case& c : {Case{1, 0, "loaded", 0}, Case{0, 0, "load_failed", ad_error::kNoFill},
                        Case{1, 1, "load_failed", ad_error::kNetworkError}}) {
    SCOPED_TRACE(c.callback + std::to_string(c.code));
    engine_.reset();
    StartAds(Settings(c.fill, c.failure));
    ads_->Load(AdFormat::Interstitial, "inter-unit");
    // After 59 frames the load is 59/60 s old and must still be silent; the next frame completes
    // the second.
    Step(59);
    EXPECT_TRUE(recorder_->calls.empty());
    Step();
    ASSERT_EQ(recorder_->Names(), Names{c.callback});
    EXPECT_EQ(recorder_->calls[0].adUnit, "inter-unit");
    EXPECT_EQ(recorder_->calls[0].error.code, c.code);
    EXPECT_EQ(ads_->IsReady(AdFormat::Interstitial, "inter-unit"), c.code == 0);
  }
}

TEST_F(SandboxAdMediationTest, LatencyRunsInGameTime) {
  // The frames are 60 divided by the scale: at 0.5 each frame adds 1/120 s of game time, so one
  // second takes 120 frames. One frame earlier, at 119/120 s, the ad must not be ready.
  for (const auto& [scale, frames] : {std::pair{1.0f, 60}, {0.5f, 120}, {0.25f, 240}}) {
    SCOPED_TRACE(scale);
    engine_.reset();
    StartAds();
    Time::SetTimeScale(scale);
    ads_->Load(AdFormat::Rewarded, "reward-unit");
    Step(frames - 1);
    EXPECT_FALSE(ads_->IsReady(AdFormat::Rewarded, "reward-unit"));
    Step();
    EXPECT_TRUE(ads_->IsReady(AdFormat::Rewarded, "reward-unit"));
    // The scale is static state, so it is put back before the next case starts its engine.
    Time::SetTimeScale(1);
  }
}

TEST_F(SandboxAdMediationTest, RefusedLoadsFailAtTheNextFrameWithAReason) {
  struct Case {
    const char* name;
    bool initialise, testing;
    std::string unit;
    int code;
  };
  for (const Case& c :
       {Case{"before initialisation", false, false, "unit", ad_error::kNotInitialized},
        Case{"without an ad unit", true, false, "", ad_error::kInvalidAdUnit},
        Case{"in test mode", true, true, "unit", ad_error::kTestMode}}) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    ServicesConfig config;
    config.testing = c.testing;
    // StartAds is not used here because it insists on a finished initialisation, which the first
    // case leaves out on purpose.
    Start(Settings(), 1, config);
    AdMediation& ads = *AdMediation::Current();
    // The recorder is local to the case and subscribes before the load, so it would catch a
    // callback made inside the call.
    AdRecorder recorder(ads);
    ads.SetSdkKey("key");
    if (c.initialise) {
      ads.Initialize();
      Step();
    }
    ads.Load(AdFormat::Interstitial, c.unit);
    EXPECT_TRUE(recorder.calls.empty()) << "never inside the call";
    Step();
    ASSERT_EQ(recorder.Names(), Names{"load_failed"});
    EXPECT_EQ(recorder.calls[0].error.code, c.code);
    EXPECT_FALSE(recorder.calls[0].error.message.empty());
  }
}

TEST_F(SandboxAdMediationTest, CommandLineRatesOverrideTheFile) {
  ServicesConfig config;
  config.adFillRate = 0;
  // The range is 0 to 1, so 1.5 is refused with an error and is not clamped in silence. The fill
  // rate of 0 is valid and replaces the file's 1, which is why the load ends in "no fill".
  config.adFailureRate = 1.5;
  StartAds(Settings(1, 0), 1, config);
  EXPECT_TRUE(LogContains("error: Sandbox ads: the failure rate must be from 0 to 1, not 1.5"));
  ads_->Load(AdFormat::Interstitial, "inter-unit");
  Step(60);
  ASSERT_EQ(recorder_->Names(), Names{"load_failed"});
  EXPECT_EQ(recorder_->calls[0].error.code, ad_error::kNoFill);
}

TEST_F(SandboxAdMediationTest, InitializeWithoutAnSdkKeyNeverReportsReady) {
  // Start is called directly because StartAds would set the key that this test leaves out.
  Start(Settings());
  AdMediation& ads = *AdMediation::Current();
  int initialised = 0;
  ads.sdkInitialized.Subscribe([&](const AdSdkConfiguration&) { ++initialised; });
  ads.Initialize();
  // StartAds sees its initialisation after one frame, so ten leave ample time for a wrong report
  // to show up.
  Step(10);
  EXPECT_EQ(initialised, 0);
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_TRUE(LogContains("error: Ad mediation: Initialize needs the SDK key"));
}

TEST_F(SandboxAdMediationTest, InterstitialShowsForItsDurationThenHides) {
  StartAds();
  LoadReady(AdFormat::Interstitial, "inter-unit");
  recorder_->calls.clear();
  // The frame is noted before Show, because the callbacks are checked against it: "displayed"
  // comes one frame after the call.
  const long long shown = Time::FrameCount();
  ads_->Show(AdFormat::Interstitial, "inter-unit", "level_end");
  // Show takes the ad out of the ready state within the call, before "displayed" arrives, so the
  // same ad cannot be shown twice.
  EXPECT_FALSE(ads_->IsReady(AdFormat::Interstitial, "inter-unit"));
  // One frame brings the ad up and 120 more are its 2 s, which ends the countdown at shown + 121.
  // The tap is then handled by the next frame, hence shown + 122 for "hidden".
  Step(121);
  EXPECT_EQ(recorder_->Names(), (Names{"displayed", "revenue_paid"}))
      << "after its 2 s of countdown it waits for the player, headless as in a window";
  // The tap is aimed through the layout function, so the test follows the caption if it moves.
  TapAt(AdLayout::HintCaption("CLOSE", {1080, 1920}).area.Centre());
  Step();
  ASSERT_EQ(recorder_->Names(), (Names{"displayed", "revenue_paid", "hidden"}));
  EXPECT_EQ(recorder_->calls[0].frame, shown + 1);
  EXPECT_EQ(recorder_->calls[2].frame, shown + 122) << "closed on its CLOSE caption";
  for (const auto& call : recorder_->calls) EXPECT_EQ(call.info.placement, "level_end");

  // Hidden leaves the slot free for the next load.
  ads_->Load(AdFormat::Interstitial, "inter-unit");
  Step(60);
  EXPECT_TRUE(ads_->IsReady(AdFormat::Interstitial, "inter-unit"));
}

TEST_F(SandboxAdMediationTest, RewardOnlyForAVideoWatchedToTheEnd) {
  const ScreenRect close = AdLayout::CloseButton({1080, 1920});
  struct Case {
    const char* name;
    int tapAfterFrames;  // 0: no tap
    glm::vec2 tap;
    Names expected;
  };
  // The video lasts 3 s, or 180 frames, so a tap after 60 frames lands a third of the way in. On
  // the close button it ends the ad without a reward; in the middle of the screen it counts as a
  // click and the video goes on to its reward.
  const Case cases[] = {
      {"watched, then closed", 0, {}, {"displayed", "revenue_paid", "reward_received", "hidden"}},
      {"closed after one second", 60, close.Centre(), {"displayed", "revenue_paid", "hidden"}},
      {"clicked, then watched",
       60,
       {540, 960},
       {"displayed", "revenue_paid", "clicked", "reward_received", "hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    StartAds();
    LoadReady(AdFormat::Rewarded, "reward-unit");
    recorder_->calls.clear();
    ads_->Show(AdFormat::Rewarded, "reward-unit", "double_coins");
    if (c.tapAfterFrames > 0) {
      Step(c.tapAfterFrames);
      TapAt(c.tap);
    }
    // 400 frames are well past the 180 of the video, with or without the earlier 60.
    Step(400);
    // Where the ad was closed early nothing is left to close, and this tap must add no callback.
    TapAt(AdLayout::HintCaption("REWARD EARNED - CLOSE", {1080, 1920}).area.Centre());
    Step();
    EXPECT_EQ(recorder_->Names(), c.expected);
  }
}

TEST_F(SandboxAdMediationTest, InterstitialCannotBeClosedBeforeItsCountdownEnds) {
  StartAds();
  LoadReady(AdFormat::Interstitial, "inter-unit");
  recorder_->calls.clear();
  ads_->Show(AdFormat::Interstitial, "inter-unit");
  // 30 frames are half a second of the 2 s countdown, so the tap on the close button must neither
  // hide the ad nor count as a click.
  Step(30);
  TapAt(AdLayout::CloseButton({1080, 1920}).Centre());
  Step();
  EXPECT_EQ(recorder_->Names(), (Names{"displayed", "revenue_paid"}));
}

TEST_F(SandboxAdMediationTest, RevenueRecordCarriesUnitFormatNetworkPlacementAndRevenue) {
  StartAds();
  LoadReady(AdFormat::Rewarded, "reward-unit");
  ads_->Show(AdFormat::Rewarded, "reward-unit", "double_coins");
  // The revenue callback arrives with the frame after Show, not inside it.
  Step();
  const AdCallback* paid = recorder_->Find("revenue_paid");
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(paid->adUnit, "reward-unit");
  EXPECT_EQ(paid->info.adUnitIdentifier, "reward-unit");
  EXPECT_EQ(paid->info.format, AdFormat::Rewarded);
  EXPECT_STREQ(AdFormatName(paid->info.format), "REWARDED");
  EXPECT_EQ(paid->info.networkName, "Net A");
  EXPECT_EQ(paid->info.placement, "double_coins");
  // The bounds are the REWARDED range from Settings; the amount within it is drawn at random, so
  // no exact value is expected.
  EXPECT_GE(paid->info.revenue, 0.01);
  EXPECT_LE(paid->info.revenue, 0.02);
  EXPECT_EQ(ads_->Configuration().countryCode, "US");

  // The trace shows the impression but never the ad unit or the SDK key.
  const auto callbacks = TraceOf("ad_callback");
  const auto traced = std::find_if(callbacks.begin(), callbacks.end(), [](const auto& line) {
    return line["callback"] == "revenue_paid";
  });
  ASSERT_NE(traced, callbacks.end());
  // The figure is compared exactly, so the trace must keep the full double and not a rounded text.
  EXPECT_EQ((*traced)["revenue"].get<double>(), paid->info.revenue);
  for (const auto& line : trace_) {
    // Searching the whole dumped line finds the text in whatever field it might turn up, nested
    // ones included.
    EXPECT_EQ(line.dump().find("reward-unit"), std::string::npos) << line.dump();
    EXPECT_EQ(line.dump().find("sdk-key-secret"), std::string::npos) << line.dump();
  }
}

TEST_F(SandboxAdMediationTest, ShowFailsWithoutAReadyAdOrOverAnotherFullscreenAd) {
  StartAds();
  // Nothing has been loaded yet, and the refusal still comes as a callback instead of silence, so
  // a game waiting for its ad can go on.
  ads_->Show(AdFormat::Interstitial, "inter-unit", "level_end");
  Step();
  ASSERT_EQ(recorder_->Names(), Names{"display_failed"});
  EXPECT_EQ(recorder_->calls[0].error.code, ad_error::kNotReady);

  // Both ads are loaded before either is shown, so the second show can fail just because the
  // screen is taken and not for want of an ad.
  LoadReady(AdFormat::Rewarded, "reward-unit");
  LoadReady(AdFormat::Interstitial, "inter-unit");
  recorder_->calls.clear();
  ads_->Show(AdFormat::Rewarded, "reward-unit");
  Step();
  ads_->Show(AdFormat::Interstitial, "inter-unit");
  Step();
  // The rewarded ad's own callbacks are in the list too, so the failure is looked up by name and
  // not by position.
  const AdCallback* failed = recorder_->Find("display_failed");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->error.code, ad_error::kAlreadyShowing);
  EXPECT_TRUE(ads_->IsReady(AdFormat::Interstitial, "inter-unit")) << "kept for a later show";
}

TEST_F(SandboxAdMediationTest, TheSameSeedGivesTheSameRun) {
  nlohmann::json settings = Settings(0.5, 0.2);
  // A range of latencies, several networks and mixed rates give the seed something to decide; with
  // the fixed values of Settings different seeds would be harder to tell apart.
  settings["load_latency_seconds"] = nlohmann::json::array({0.5, 2.0});
  settings["networks"] = nlohmann::json::array({"Net A", "Net B", "Net C"});
  // Plays 20 seconds on a new engine and returns each callback as a line of text. The handlers
  // form a loop: a failed load loads again, a loaded ad is shown, and a hidden one starts the next
  // load.
  auto run = [&](unsigned seed) {
    engine_.reset();
    StartAds(settings, seed);
    // Load again on every answer: 20 seconds of loads.
    ads_->Events(AdFormat::Interstitial)
        .loadFailed.Subscribe([this](const std::string& unit, const AdError&) {
          ads_->Load(AdFormat::Interstitial, unit);
        });
    ads_->Events(AdFormat::Interstitial)
        .loaded.Subscribe([this](const std::string& unit, const AdInfo&) {
          ads_->Show(AdFormat::Interstitial, unit);
        });
    ads_->Events(AdFormat::Interstitial)
        .hidden.Subscribe([this](const std::string& unit, const AdInfo&) {
          ads_->Load(AdFormat::Interstitial, unit);
        });
    ads_->Load(AdFormat::Interstitial, "inter-unit");
    for (int frame = 0; frame < 20 * 60; ++frame) {
      TapClose();  // closes each ad as soon as it may be closed
      Step();
    }
    std::vector<std::string> record;
    for (const auto& call : recorder_->calls) {
      // The frame is part of the text, so equal runs must match in timing as well as in order.
      // std::to_string writes six decimals, so the revenue is compared to that precision.
      record.push_back(std::to_string(call.frame) + " " + call.name + " " + call.info.networkName +
                       " " + std::to_string(call.info.revenue));
    }
    return record;
  };
  const auto first = run(7);
  EXPECT_GT(first.size(), 8u);
  // The names are copied before the next run, because StartAds replaces the recorder.
  const auto names = recorder_->Names();
  // Both outcomes must occur, or equal runs would say little about the random draws for fill and
  // failure.
  EXPECT_NE(std::find(names.begin(), names.end(), "loaded"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "load_failed"), names.end());
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

TEST_F(SandboxAdMediationTest, BannerPaysOncePerServedAdAndMrecExpandsOnATap) {
  StartAds();
  ads_->CreateAdView(AdFormat::Banner, "banner-unit", AdViewPosition::BottomCenter);
  ads_->CreateAdView(AdFormat::MRec, "mrec-unit", AdViewPosition::BottomCenter);
  // No Load is called: creating a view starts its load, which takes the same 60 frames as any
  // other.
  Step(60);
  EXPECT_EQ(recorder_->Names(), (Names{"loaded", "loaded"})) << "created hidden, loaded at once";
  recorder_->calls.clear();

  // Showing, hiding and showing again happen within one frame on the same loaded ad, so the record
  // must depend on the ad served and not on the number of shows.
  ads_->ShowAdView(AdFormat::Banner, "banner-unit");
  ads_->HideAdView(AdFormat::Banner, "banner-unit");
  ads_->ShowAdView(AdFormat::Banner, "banner-unit");
  Step();
  EXPECT_EQ(recorder_->Names(), Names{"revenue_paid"}) << "one impression, shown twice";
  // Both views sit at the bottom centre, so the banner is hidden to leave the MRec alone under the
  // tap.
  ads_->HideAdView(AdFormat::Banner, "banner-unit");

  ads_->ShowAdView(AdFormat::MRec, "mrec-unit");
  // Cleared after the show, so the lists below hold what the tap causes and not the loads or the
  // impression.
  recorder_->calls.clear();
  // The size is given in the view's own units and turned into screen units by the reference scale,
  // so the tap lands where the view is laid out.
  const ScreenRect mrec = AdLayout::AdView({300, 250}, AdViewPosition::BottomCenter, {1080, 1920},
                                           Input::ReferenceScale());
  TapAt(mrec.Centre());
  Step();
  EXPECT_EQ(recorder_->Names(), (Names{"clicked", "expanded"}));
  // The expanded view closes by itself within 1.1 s, with no second tap.
  StepSeconds(1.1);
  EXPECT_EQ(recorder_->Names(), (Names{"clicked", "expanded", "collapsed"}));
  for (const auto& call : recorder_->calls) EXPECT_EQ(call.format, AdFormat::MRec);
}

TEST_F(SandboxAdMediationTest, AppOpenAdWaitsWhileAnInterstitialIsOnScreen) {
  StartAds();
  AppOpenAdService& appOpen = *AppOpenAdService::Current();
  appOpen.Initialize({});
  Step();
  std::shared_ptr<AppOpenAd> ad;
  appOpen.Load("app-open-unit", ScreenOrientation::Portrait,
               [&](std::shared_ptr<AppOpenAd> loaded, const AdError&) { ad = std::move(loaded); });
  // The 60 frames waited here also complete the app-open load started just before, which is why ad
  // can be asserted without another wait.
  LoadReady(AdFormat::Interstitial, "inter-unit");
  ASSERT_NE(ad, nullptr);

  AdError refusal;
  ad->failedToPresent.Subscribe([&](const AdError& error) { refusal = error; });
  ads_->Show(AdFormat::Interstitial, "inter-unit");
  // There is no frame between the two shows, so the interstitial must hold the screen from its
  // Show call on, before its "displayed" callback.
  ad->Show();
  Step();
  EXPECT_EQ(refusal.code, ad_error::kAlreadyShowing);
  // The refusal does not use the ad up; the caller can keep it and show it once the screen is
  // free.
  EXPECT_TRUE(ad->IsReady());
}

}  // namespace
}  // namespace engine::services
