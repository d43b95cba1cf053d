// Haptics, in-app review and social on the desktop: what reaches the trace and the log, and when
// their completions arrive.

#include <gtest/gtest.h>

#include "platform/services/Haptics.h"
#include "platform/services/InAppReview.h"
#include "platform/services/ServiceEvent.h"
#include "platform/services/Social.h"
#include "tests/services/ServicesFixture.h"

namespace engine::services {
namespace {

// Calls the desktop haptics, review and social services through their Current accessors and checks
// the trace, the log and the callbacks. Review and social results are read after a stepped frame,
// since they do not arrive inside the call. The last test needs no engine: it checks how
// ServiceEvent behaves when a handler changes the subscriptions during a call.
class StandInServicesTest : public ServicesFixture {};

TEST_F(StandInServicesTest, EveryHapticPatternIsTracedAndLoggedWithoutADevice) {
  Start();
  Haptics& haptics = *Haptics::Current();
  haptics.Initialize();
  for (HapticPattern pattern : {HapticPattern::Success, HapticPattern::Failure,
                                HapticPattern::Warning, HapticPattern::HeavyImpact}) {
    haptics.Play(pattern);
  }
  std::vector<std::string> patterns;
  for (const auto& line : TraceOf("haptic")) patterns.push_back(line["pattern"]);
  EXPECT_EQ(patterns, (std::vector<std::string>{"Success", "Failure", "Warning", "HeavyImpact"}));
  EXPECT_TRUE(LogContains("info: Haptics: HeavyImpact (no rumble device)"));
}

TEST_F(StandInServicesTest, ReviewInformationServesOneLaunch) {
  Start();
  InAppReview& review = *InAppReview::Current();
  std::optional<ReviewInfo> info;
  review.RequestReviewFlow([&](const ReviewRequestResult& result) { info = result.info; });
  EXPECT_FALSE(info.has_value()) << "completes at a later frame";
  Step();
  ASSERT_TRUE(info.has_value());
  int ended = 0;
  review.LaunchReviewFlow(*info, [&] { ++ended; });
  // The same information is used a second time: this launch logs an error, but its callback still
  // runs, so a caller waiting for the end is not left hanging.
  review.LaunchReviewFlow(*info, [&] { ++ended; });
  Step();
  EXPECT_EQ(ended, 2) << "the flow always ends";
  EXPECT_TRUE(
      LogContains("error: In-app review: this review information was never issued or is "
                  "used up"));
}

TEST_F(StandInServicesTest, ScoresReportOnlyForASignedInPlayer) {
  for (bool signedIn : {true, false}) {
    SCOPED_TRACE(signedIn);
    // Ends the previous round's engine before Start builds the next one with the other sign-in
    // state.
    engine_.reset();
    ServicesConfig config;
    config.socialSignedIn = signedIn;
    Start(std::nullopt, 1, config);
    Social& social = *Social::Current();
    EXPECT_EQ(social.IsAuthenticated(), signedIn);
    std::optional<bool> reported;
    social.ReportScore("best_level", 42, [&](bool result) { reported = result; });
    Step();
    // An empty optional equals neither true nor false, so this also proves that the callback ran.
    EXPECT_EQ(reported, signedIn);
  }
}

TEST(ServiceEventTest, AHandlerRemovedDuringACallIsNotCalled) {
  ServiceEvent<int> event;
  std::vector<std::string> calls;
  // Captured by reference because the id exists only after the first handler has been subscribed.
  SubscriptionId second = 0;
  event.Subscribe([&](int value) {
    calls.push_back("first " + std::to_string(value));
    event.Unsubscribe(second);
    event.Subscribe([&](int) { calls.push_back("added"); });
  });
  second = event.Subscribe([&](int) { calls.push_back("second"); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"})) << "added ones wait for the next call";
  // The first handler adds another one on each call. The one from call 1 runs now, and the one
  // added during this call waits, so "added" appears once.
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "added"}));
}

}  // namespace
}  // namespace engine::services
