// The remote interstitial interval: fetched on a worker thread, applied on the main thread.

#include <string>
#include <vector>

#include "tests/ads/AdsFixture.h"
#include "tests/ads/ScriptedRemoteSettings.h"

namespace flingblade::testing {
namespace {

using engine::services::DependencyStatus;
using engine::services::FetchTaskOutcome;

// The scripted service answers only on demand, so the test can stop between the worker's answer
// and the next frame and look at the state in between.
TEST_F(AdsFixture, TheRemoteIntervalReachesTheAdFlowOnlyOnTheMainThread) {
  InstallDesktopServices();
  UseFakeMediation();
  UseRecordingSinks();
  ScriptedRemoteSettings remote;
  // Replaces the desktop remote settings before the controllers are created, so the fetch goes to
  // the script.
  engine::services::RemoteSettings::SetCurrent(&remote);
  CreateControllers();
  Frames(1);
  ASSERT_TRUE(remote.FetchRequested()) << "available dependencies start the fetch";
  EXPECT_EQ(remote.fetchCacheAge, std::chrono::seconds(0)) << "always from the server";
  EXPECT_EQ(analytics_.Events().front(), (AnalyticsEvent{"app_open", {}}));

  // No frame runs after this answer, so the interval must still be 20 and no value may have been
  // read: reading is left to the main thread as well.
  remote.AnswerFetch(FetchTaskOutcome::Completed);
  EXPECT_EQ(ads_->TimeShowAds, 20) << "the worker only raises the flag";
  EXPECT_EQ(remote.Reads(), 0);

  Frames(1);
  EXPECT_EQ(ads_->TimeShowAds, 45);
  // The default handed over equals the 20 in force before the fetch.
  EXPECT_EQ(remote.Defaults(), (nlohmann::json{{"inter_ads_interval", 20.0}}));
  EXPECT_TRUE(remote.ReadOnMainThread());
  for (const char* line :
       {"info: Fetching data...", "info: Fetch completed successfully!", "info: Call fetch done"}) {
    EXPECT_TRUE(LogContains(line)) << line;
  }

  // A flag left raised would cause another read in each of these ten frames.
  Frames(10);
  EXPECT_EQ(remote.Reads(), 1) << "the flag is cleared once applied";
}

// One outcome of the dependency check and the fetch. interval is the expected TimeShowAds: 45 if
// the fetched value is applied, 20 if the old one stays. Each of the logLines has to appear in the
// log.
struct FetchCase {
  const char* name;
  DependencyStatus dependencies;
  const char* fetchResult;  // what the local "server" answers
  float interval;
  std::vector<const char*> logLines;
};

class RemoteFetchTest : public AdsFixture, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteFetchTest, AppliesOnlyASuccessfulFetch) {
  InstallDesktopServices();
  // The file offers 45 in every case and only fetch_result varies, so a result of 20 means that
  // the value was offered and not applied.
  WriteDataFile("remote_settings.json", {{"values", {{"inter_ads_interval", 45}}},
                                         {"fetch_result", GetParam().fetchResult}});
  UseFakeMediation();
  UseRecordingSinks();
  // Has to precede CreateControllers, since the dependency check decides whether a fetch starts.
  analytics_.status = GetParam().dependencies;
  CreateControllers();
  // The fetched interval is applied during a frame, so some have to run before it can be checked.
  Frames(3);

  EXPECT_EQ(ads_->TimeShowAds, GetParam().interval);
  EXPECT_EQ(analyticsController_->DependencyStatus(), GetParam().dependencies);
  for (const char* line : GetParam().logLines) EXPECT_TRUE(LogContains(line)) << line;
}

// Two cases are easy to misread. Pending logs a completed fetch and still keeps 20, because a
// finished task alone doesn't count as success. DependenciesUnavailable has a server that would
// answer with success, so its 20 comes from the dependency check alone.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RemoteFetchTest,
    ::testing::Values(
        FetchCase{"Success",
                  DependencyStatus::Available,
                  "success",
                  45,
                  {"Fetching data...", "Fetch completed successfully!", "Call fetch done",
                   "interstitials now wait at least 45 s"}},
        FetchCase{"Throttled",
                  DependencyStatus::Available,
                  "throttled",
                  20,
                  {"Fetch encountered an error.", "Fetch throttled until 20"}},
        FetchCase{"Failure",
                  DependencyStatus::Available,
                  "failure",
                  20,
                  {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        FetchCase{"Pending",
                  DependencyStatus::Available,
                  "pending",
                  20,
                  {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        FetchCase{"Cancelled", DependencyStatus::Available, "cancelled", 20, {"Fetch canceled."}},
        FetchCase{"DependenciesUnavailable",
                  DependencyStatus::UnavailablePermission,
                  "success",
                  20,
                  {"error: Could not resolve all analytics dependencies: UnavailablePermission"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the scripted service because it can tell whether a fetch was requested at all, where the
// interval alone would only show that nothing was applied.
TEST_F(AdsFixture, UnavailableDependenciesFetchNothing) {
  InstallDesktopServices();
  UseFakeMediation();
  UseRecordingSinks();
  analytics_.status = DependencyStatus::UnavailableMissing;
  ScriptedRemoteSettings remote;
  engine::services::RemoteSettings::SetCurrent(&remote);
  CreateControllers();
  // Gives a late fetch or event three frames to turn up before its absence is checked.
  Frames(3);
  EXPECT_FALSE(remote.FetchRequested());
  EXPECT_TRUE(analytics_.Events().empty()) << "not even the app-open event";
  EXPECT_FALSE(LogContains("Fetching data..."));
}

}  // namespace
}  // namespace flingblade::testing
