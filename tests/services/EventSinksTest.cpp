// The desktop analytics and attribution sinks: the exact JSON lines, their order of parameters and
// types, the trace, and events sent from a worker thread.

#include <gtest/gtest.h>

#include <thread>

#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "tests/services/ServicesFixture.h"

namespace engine::services {
namespace {

using Lines = std::vector<std::string>;

class EventSinksTest : public ServicesFixture {};

TEST_F(EventSinksTest, AnalyticsWritesOneExactLinePerEvent) {
  Start();
  Analytics& analytics = *Analytics::Current();
  analytics.LogEvent(Analytics::kAppOpenEvent);
  // The level is text and keeps its zeros and quotes as "003", while failcount is an int and is
  // written as a bare 2.
  analytics.LogEvent("level_fail", {{"level", "003"}, {"failcount", 2}});
  analytics.LogEvent("checkpoint_005", {{"", ""}});
  analytics.LogEvent("ad_impression", {{"ad_platform", "Sandbox Mediation"},
                                       {"ad_source", "Net A"},
                                       {"ad_unit_name", "unit"},
                                       {"ad_format", "INTER"},
                                       {"currency", "USD"},
                                       {"country", "US"},
                                       {"value", 2.0}});
  // Neighbouring raw strings without a comma between them join into one, so the last three
  // literals are a single expected line and the list has four entries. The comparison is by exact
  // text, which makes the order of the parameters part of the result.
  EXPECT_EQ(ReadLines("analytics.jsonl"),
            (Lines{R"({"event":"app_open","params":{}})",
                   R"({"event":"level_fail","params":{"level":"003","failcount":2}})",
                   R"({"event":"checkpoint_005","params":{"":""}})",
                   R"({"event":"ad_impression","params":{"ad_platform":"Sandbox Mediation",)"
                   R"("ad_source":"Net A","ad_unit_name":"unit","ad_format":"INTER",)"
                   R"("currency":"USD","country":"US","value":2.0}})"}))
      << "parameters in the order given; an int stays an integer, a double a double";

  // The trace lists the events in the order they were logged, so index 1 is "level_fail" and index
  // 3 is "ad_impression".
  const auto traced = TraceOf("analytics");
  ASSERT_EQ(traced.size(), 4u);
  EXPECT_EQ(traced[1]["event"], "level_fail");
  EXPECT_EQ(traced[1]["params"]["failcount"], 2);
  EXPECT_EQ(traced[3]["params"]["ad_unit_name"], "(not traced)")
      << "the analytics file gets the ad unit, the trace does not";
}

TEST_F(EventSinksTest, AnalyticsFromAWorkerThreadReachesTheTraceOnTheMainThread) {
  Start();
  std::thread worker([] { Analytics::Current()->LogEvent(Analytics::kAppOpenEvent); });
  // Joining before the file is read means the worker's LogEvent has returned, so the line has to
  // be there without any frame having run.
  worker.join();
  EXPECT_EQ(ReadLines("analytics.jsonl").size(), 1u) << "the file takes it at once";
  EXPECT_TRUE(TraceOf("analytics").empty()) << "the trace belongs to the main thread";
  // One frame on the main thread is what moves the worker's event into the trace.
  Step();
  EXPECT_EQ(TraceOf("analytics").size(), 1u);
}

TEST_F(EventSinksTest, DependencyCheckAnswersOnAWorkerThread) {
  struct Case {
    const char* name;
    bool writable;
    DependencyStatus expected;
  };
  for (const Case& c :
       {Case{"writable data folder", true, DependencyStatus::Available},
        Case{"unwritable data folder", false, DependencyStatus::UnavailablePermission}}) {
    SCOPED_TRACE(c.name);
    // Each case runs on its own engine, so the one from the case before is taken down first.
    engine_.reset();
    ServicesConfig config;
    if (!c.writable) {
      // A folder cannot be made beneath a plain file, whatever rights the user has. This makes the
      // path unwritable even for root, which permission bits would not.
      WriteFile("blocker", "a file where a folder should be");
      config.dataDir = dir_.Path() + "/blocker/data";
    }
    Start(std::nullopt, 1, config);
    std::optional<DependencyStatus> status;
    std::thread::id thread;
    // The callback writes to locals by reference from another thread. They are read after Step,
    // which waits for the worker's task, so the answer is complete by then.
    Analytics::Current()->CheckAndFixDependencies([&](DependencyStatus answer) {
      status = answer;
      thread = std::this_thread::get_id();
    });
    Step();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, c.expected) << DependencyStatusName(*status);
    // A thread id that was never set would differ from this thread's too, so this check means
    // something just because the status was asserted first.
    EXPECT_NE(thread, std::this_thread::get_id());
    // Comparing with !c.writable tests both directions: the message must appear for the blocked
    // folder and must be absent for the writable one.
    EXPECT_EQ(LogContains("Cannot open"), !c.writable);
  }
}

TEST_F(EventSinksTest, AttributionWritesEventsAndRevenueOnceStarted) {
  Start();
  Attribution& attribution = *Attribution::Current();
  // The revenue is a number and is written with a point, while the "value" entry is text that
  // already has a comma and must pass through unchanged.
  const AdRevenueRecord revenue{
      "Net A", "sandbox", 0.0125, "USD", {{"ad_platform", "Sandbox Vendor"}, {"value", "0,0125"}}};
  // Sent before StartAdRevenue, this record gives a warning and no line in the file. The same
  // record is sent again after the start, so the file must hold it exactly once.
  attribution.LogAdRevenue(revenue);
  EXPECT_TRUE(LogContains("warning: Attribution: an ad-revenue record arrived before"));
  // Plain events do not wait for StartAdRevenue: this one is sent before it and is still the first
  // line of the file.
  attribution.SendEvent("af_level_achieved", {{"af_level", "005"}, {"af_currency", "USD"}});
  attribution.StartAdRevenue();
  attribution.LogAdRevenue(revenue);
  EXPECT_EQ(
      ReadLines("attribution.jsonl"),
      (Lines{R"({"event":"af_level_achieved","values":{"af_level":"005","af_currency":"USD"}})",
             R"({"ad_revenue":{"network":"Net A","mediation":"sandbox","revenue":0.0125,)"
             R"("currency":"USD","values":{"ad_platform":"Sandbox Vendor","value":"0,0125"}}})"}));
  // One event and one accepted record make two; the refused record leaves no trace line either.
  EXPECT_EQ(TraceOf("attribution").size(), 2u);
}

}  // namespace
}  // namespace engine::services
