// The desktop remote settings: the local file answers as a server would, on a worker thread.

#include <gtest/gtest.h>

#include <thread>

#include "platform/services/RemoteSettings.h"
#include "tests/services/ServicesFixture.h"

namespace engine::services {
namespace {

using namespace std::chrono_literals;

class RemoteSettingsTest : public ServicesFixture {
 protected:
  // The outcome starts as Completed, so it tells nothing until ran is true; check ran first.
  struct Completion {
    bool ran = false;
    FetchTaskOutcome outcome = FetchTaskOutcome::Completed;
    FetchInfo info;
    std::thread::id thread;
  };

  // Fetches with no cache and lets one frame pass.
  Completion FetchNow() {
    // The callback shares ownership of the result, so an answer that came after this function had
    // returned would still write to a live object.
    auto completion = std::make_shared<Completion>();
    RemoteSettings* remote = RemoteSettings::Current();
    remote->Fetch(0s, [completion, remote](FetchTaskOutcome outcome) {
      completion->outcome = outcome;
      // The info is taken inside the callback, so it shows what a caller's own completion handler
      // would see at that moment, on the worker thread.
      completion->info = remote->Info();
      completion->thread = std::this_thread::get_id();
      completion->ran = true;
    });
    Step();
    return *completion;
  }
};

TEST_F(RemoteSettingsTest, TheFileAnswersWithEachStatusOnAWorkerThread) {
  struct Case {
    const char* name;
    const char* file;  // null: no file
    FetchTaskOutcome outcome;
    LastFetchStatus status;
    FetchFailureReason reason;
    std::int64_t interval;  // after fetch-and-activate
    const char* logged;
  };
  // The task's outcome and the fetch status are separate: "pending" completes the task without a
  // success, and "cancelled" ends as a failure whose reason is Invalid. The throttled file also
  // holds the value 45, yet the interval stays at 20, so values beside a failed result must not be
  // used.
  const Case cases[] = {
      {"success", R"({"values": {"inter_ads_interval": 45}})", FetchTaskOutcome::Completed,
       LastFetchStatus::Success, FetchFailureReason::Invalid, 45, nullptr},
      {"throttled", R"({"values": {"inter_ads_interval": 45}, "fetch_result": "throttled"})",
       FetchTaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled, 20,
       nullptr},
      {"failure", R"({"fetch_result": "failure"})", FetchTaskOutcome::Faulted,
       LastFetchStatus::Failure, FetchFailureReason::Error, 20, nullptr},
      {"pending", R"({"fetch_result": "pending"})", FetchTaskOutcome::Completed,
       LastFetchStatus::Pending, FetchFailureReason::Invalid, 20, nullptr},
      {"cancelled", R"({"fetch_result": "cancelled"})", FetchTaskOutcome::Cancelled,
       LastFetchStatus::Failure, FetchFailureReason::Invalid, 20, nullptr},
      {"no file", nullptr, FetchTaskOutcome::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Error, 20, "warning: Remote settings: no remote_settings.json"},
      {"not JSON", "{\"values\": ", FetchTaskOutcome::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Error, 20, "remote_settings.json: [json.exception.parse_error"},
      {"unknown result", R"({"fetch_result": "maybe"})", FetchTaskOutcome::Faulted,
       LastFetchStatus::Failure, FetchFailureReason::Error, 20,
       "remote_settings.json: unknown \"fetch_result\" \"maybe\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    // The folder outlives the engine, so without this the "no file" case would find the file of
    // the case before it.
    std::filesystem::remove(dir_.Path() + "/remote_settings.json");
    if (c.file) WriteFile("remote_settings.json", c.file);
    Start();
    RemoteSettings& remote = *RemoteSettings::Current();
    // The default of 20 differs from the 45 in the files, so the interval read later tells whether
    // fetched values or defaults are active.
    remote.SetDefaults({{"inter_ads_interval", 20.0}});

    const Completion completion = FetchNow();
    ASSERT_TRUE(completion.ran) << "a headless frame waits for its worker tasks";
    EXPECT_NE(completion.thread, std::this_thread::get_id());
    EXPECT_EQ(completion.outcome, c.outcome);
    EXPECT_EQ(completion.info.lastFetchStatus, c.status);
    // A reason has meaning just for a failed fetch, so the Invalid in the success and pending rows
    // is not compared.
    if (c.status == LastFetchStatus::Failure) {
      EXPECT_EQ(completion.info.failureReason, c.reason);
    }
    // The interval is read straight after this call with no frame between, so it shows what
    // FetchNow left waiting: 45 after a success, otherwise the default.
    remote.FetchAndActivate();
    EXPECT_EQ(remote.GetLong("inter_ads_interval"), c.interval);
    if (c.logged) {
      Step();  // the worker's log line reaches the log on the main thread
      EXPECT_TRUE(LogContains(c.logged));
    }
  }
}

TEST_F(RemoteSettingsTest, ThrottledUntilTheGivenSecondsFromNow) {
  WriteFile("remote_settings.json", R"({"fetch_result": "throttled", "throttle_seconds": 60})");
  Start();
  // The end time is worked out somewhere between the two clock readings, so it must lie between
  // each of them plus 60 s. With readings of 100.0 and 100.2 it has to be from 160.0 to 160.2,
  // however slow the machine is.
  const auto before = std::chrono::system_clock::now();
  const Completion completion = FetchNow();
  const auto after = std::chrono::system_clock::now();
  EXPECT_GE(completion.info.throttledEndTime, before + 60s);
  EXPECT_LE(completion.info.throttledEndTime, after + 60s);
}

TEST_F(RemoteSettingsTest, FetchedValuesWaitForActivationAndACachedFetchSkipsTheFile) {
  WriteFile("remote_settings.json", R"({"values": {"inter_ads_interval": 45}})");
  Start();
  RemoteSettings& remote = *RemoteSettings::Current();
  remote.SetDefaults({{"inter_ads_interval", 20}});
  FetchNow();
  EXPECT_EQ(remote.GetLong("inter_ads_interval"), 20) << "fetched, not yet active";
  bool activated = false;
  // The flag is a local captured by reference and is checked with no Step between, so the callback
  // has to run inside this call.
  remote.FetchAndActivate([&](bool result) { activated = result; });
  EXPECT_TRUE(activated) << "the waiting set activates before the call returns";
  EXPECT_EQ(remote.GetLong("inter_ads_interval"), 45);

  // Within the cache age the file is not read again.
  WriteFile("remote_settings.json", R"({"values": {"inter_ads_interval": 90}})");
  bool done = false;
  // The last fetch is far younger than an hour, so it counts as fresh. The callback must still
  // come, since callers wait for it whether or not the file was read.
  remote.Fetch(1h, [&](FetchTaskOutcome) { done = true; });
  Step();
  ASSERT_TRUE(done);
  remote.FetchAndActivate();
  // The file now says 90, so 45 proves that the cached values were used.
  EXPECT_EQ(remote.GetLong("inter_ads_interval"), 45);
}

TEST_F(RemoteSettingsTest, ValuesReadAsWholeNumbers) {
  // One value of each kind: 45.9 loses its fraction and is not rounded to 46, the text "30" is
  // read as a number, and "soon" gives 0 with a log line.
  WriteFile("remote_settings.json",
            R"({"values": {"int": 45, "float": 45.9, "text": "30", "word": "soon"}})");
  Start();
  RemoteSettings& remote = *RemoteSettings::Current();
  FetchNow();
  remote.FetchAndActivate();
  EXPECT_EQ(remote.GetLong("int"), 45);
  EXPECT_EQ(remote.GetLong("float"), 45);
  EXPECT_EQ(remote.GetLong("text"), 30);
  EXPECT_EQ(remote.GetLong("word"), 0);
  EXPECT_EQ(remote.GetLong("absent"), 0) << "no value and no default";
  EXPECT_TRUE(LogContains("\"word\" is not a whole number"));
}

}  // namespace
}  // namespace engine::services
