// The ad controllers on the desktop backends: the sandbox ad network, the file sinks and the
// game's facade, as a headless run of the game drives them.

#include <fstream>
#include <string>
#include <vector>

#include "flow/GlobalController.h"
#include "tests/ads/AdsFixture.h"

namespace flingblade::testing {
namespace {

// Every load fills after half a second; the player closes the full-screen ads.
const nlohmann::json kSandbox = {{"fill_rate", 1},
                                 {"failure_rate", 0},
                                 {"load_latency_seconds", {0.5, 0.5}},
                                 {"init_seconds", 0.25},
                                 {"interstitial_seconds", 5},
                                 {"rewarded_seconds", 15},
                                 {"app_open_seconds", 4},
                                 {"sdk_key", "secret-sdk-key-31"},
                                 {"ad_units",
                                  {{"banner", "unit-banner-1"},
                                   {"interstitial", "unit-inter-2"},
                                   {"rewarded", "unit-reward-3"},
                                   {"mrec", "unit-mrec-4"},
                                   {"app_open", "unit-aoa-5"}}},
                                 {"app_open_ad_unit", "unit-aoa-service-6"}};

// Fixture that runs the controllers on the desktop services with the kSandbox settings. Tests act
// through the GlobalController facade and judge the result by the trace, the log and the files the
// sinks write.
class DesktopAdsTest : public AdsFixture {
 public:
  // ForTesting is set before the controllers are created, so they see the mode from their first
  // frame. Running to 1 s leaves time for the first ads: 0.25 s of initialisation plus 0.5 s of
  // load latency is 0.75 s.
  void Start(bool testing = false, bool useAOA = false) {
    InstallDesktopServices(kSandbox);
    engine::SceneObject* root = engine::CreateObject("Root");
    global_ = root->AddComponent<GlobalController>();
    global_->ForTesting = testing;
    CreateControllers(useAOA, /*aoaEnable=*/true);
    RunUntil(1);
  }
  // The facade keeps static state that would otherwise carry over into the next test.
  ~DesktopAdsTest() override { GlobalController::ResetState(); }

  // Returns the request names of one format in the order they were traced. A line without a format
  // reads as empty text and so matches none of the formats asked for.
  std::vector<std::string> Requests(const std::string& format) const {
    std::vector<std::string> requests;
    for (const auto& line : TraceOf("ad_request")) {
      if (line.value("format", "") == format) requests.push_back(line["request"]);
    }
    return requests;
  }
  // A file that can't be opened gives an empty list and no error, so a caller has to check for
  // content itself.
  std::vector<std::string> Lines(const std::string& file) const {
    std::ifstream in(data_.Path() + "/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  GlobalController* global_ = nullptr;
};

TEST_F(DesktopAdsTest, ALevelEndShowsTheInterstitialThenTheMrec) {
  Start();
  ASSERT_TRUE(ads_->IsRewardReady());
  // Just past the 20 s an interstitial has to wait by default.
  RunUntil(21);
  global_->ShowInterstitial();
  global_->ShowMREC();
  Frames(1);

  EXPECT_EQ(Requests("INTER"), (std::vector<std::string>{"load", "show"}));
  // The MREC view was created and hidden beforehand; the facade's call adds only the final show.
  EXPECT_EQ(Requests("MREC"), (std::vector<std::string>{"create", "hide", "show"}));
  EXPECT_TRUE(ads_->IsInterShowing());

  // The interstitial stays once its 5 seconds are over until the player closes it, then counts
  // as showing for 3 more.
  Seconds(5.5);
  // Half a second past the ad's 5 s. The last request is still the show, so the next load waits
  // for the close and not for the end of the ad.
  EXPECT_EQ(Requests("INTER").back(), "show");
  TapClose();
  Frames(1);
  EXPECT_EQ(Requests("INTER").back(), "load") << "the next one is loaded at once";
  EXPECT_TRUE(ads_->IsInterShowing());
  Seconds(3);
  EXPECT_FALSE(ads_->IsInterShowing());

  // The paid impressions reached both sinks with their seven parameters.
  int impressions = 0;
  for (const std::string& line : Lines("analytics.jsonl")) {
    const nlohmann::json event = nlohmann::json::parse(line);
    // The file holds other events as well, and only paid impressions are counted.
    if (event["event"] != "ad_impression") continue;
    ++impressions;
    EXPECT_EQ(event["params"].size(), 7u);
    // A whole-number value must still be written as a floating-point number.
    EXPECT_TRUE(event["params"]["value"].is_number_float());
  }
  EXPECT_EQ(impressions, 2) << "the interstitial and the MREC";
  EXPECT_FALSE(Lines("attribution.jsonl").empty());
}

TEST_F(DesktopAdsTest, ARewardedVideoWatchedToItsEndRewardsOnce) {
  Start();
  int rewards = 0;
  global_->ShowRewardedVideo([&rewards] { ++rewards; });
  // The video lasts 15 s: at 14 s nothing is granted, at 16 s exactly one reward is. The 30 s
  // after that would reveal a second grant.
  Seconds(14);
  EXPECT_EQ(rewards, 0) << "still playing";
  Seconds(2);
  EXPECT_EQ(rewards, 1);
  Seconds(30);
  EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopAdsTest, InTestModeTheServiceStartsButNoAdLoadsOrShows) {
  // Both app-open routes are switched on here, so the refusals below come from test mode and not
  // from a disabled setting.
  Start(/*testing=*/true, /*useAOA=*/true);
  int rewards = 0;
  global_->ShowRewardedVideo([&rewards] { ++rewards; });
  global_->ShowBanner();
  global_->ShowInterstitial();
  RunUntil(30);

  EXPECT_EQ(rewards, 1) << "granted at once";
  EXPECT_FALSE(TraceOf("ad_callback").empty()) << "the service was initialised";
  for (const char* format : {"INTER", "REWARDED", "BANNER", "MREC"}) {
    EXPECT_TRUE(Requests(format).empty()) << format;
  }
  EXPECT_FALSE(ads_->ShowAOA({}));
  EXPECT_FALSE(appOpen_->ShowAOAAdIfAvailable({}));
  EXPECT_FALSE(LogContains("Failed to load the AOA")) << "none is asked for: no error to report";
}

TEST_F(DesktopAdsTest, TheSplashWaitsForTheAppOpenAdItShowed) {
  Start();
  // The splash's loop: ask every frame until an ad is shown, then wait while it is on screen.
  bool closed = false;
  bool asking = true;
  double shownAt = -1;
  // The limit of 10 s of game time ends the loop if no ad ever shows; shownAt then stays at -1 and
  // the assertion below reports it.
  while (asking && engine::Time::GameTime() < 10) {
    // The call returns true once an ad is shown, which ends the asking. Each refused frame passes
    // a fresh callback.
    asking = !appOpen_->ShowAOAAdIfAvailable([&closed] { closed = true; });
    if (!asking) shownAt = engine::Time::RealTime();
    Frames(1);
  }
  ASSERT_GE(shownAt, 0) << "an ad loaded and showed";
  // One second more than the 4 s of app_open_seconds, so an ad that closed by itself would be
  // noticed.
  Seconds(5);
  EXPECT_TRUE(appOpen_->isShowingAOAAd) << "past its four seconds, until the player closes it";
  EXPECT_FALSE(closed);
  TapClose();
  Frames(1);
  EXPECT_FALSE(appOpen_->isShowingAOAAd);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(LogContains("Closed app open ad"));
}

TEST_F(DesktopAdsTest, TheIdentifiersOfTheSettingsFileNeverReachTheLogOrTheTrace) {
  Start(false, /*useAOA=*/true);
  RunUntil(21);
  global_->ShowInterstitial();
  global_->ShowBanner();
  Seconds(10);
  // Without these two checks, the searches below would also pass on an empty trace.
  ASSERT_FALSE(TraceOf("ad_callback").empty());
  EXPECT_FALSE(TraceOf("ad_request").empty());

  for (const std::string& line : log_) {
    // Each ad unit in kSandbox starts with "unit-", so this one prefix finds them all.
    for (const char* secret : {"secret-sdk-key-31", "unit-"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
  for (const auto& line : trace_) {
    // dump() turns the whole line into text, so the key is found in whatever field it might
    // appear.
    EXPECT_EQ(line.dump().find("secret-sdk-key-31"), std::string::npos) << line.dump();
  }
}

}  // namespace
}  // namespace flingblade::testing
