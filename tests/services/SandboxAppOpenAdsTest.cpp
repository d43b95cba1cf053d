// The app-open ad service on the sandbox network: loaded ad objects, their callbacks and refusals.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/services/AppOpenAdService.h"
#include "tests/services/ServicesFixture.h"

namespace engine::services {
namespace {

// Drives app-open ads through a full life on simulated time: initialise, load, show, close, and a
// refused second show. SetUp fixes the sandbox's odds and delays, LoadAd steps the engine until
// the load callback has run, and Record turns the ad's events into strings in calls_, so that
// order and content are compared together. Frames must be stepped between a request and its
// result.
class SandboxAppOpenAdsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    // Nothing is left to chance: loads always fill, and both ends of the latency and revenue
    // ranges are equal, giving 0.5 s and 0.004.
    Start(nlohmann::json{{"fill_rate", 1},
                         {"failure_rate", 0},
                         {"load_latency_seconds", nlohmann::json::array({0.5, 0.5})},
                         {"init_seconds", 0.2},
                         {"app_open_seconds", 1},
                         {"revenue", {{"APPOPEN", nlohmann::json::array({0.004, 0.004})}}}});
    service_ = AppOpenAdService::Current();
    ASSERT_NE(service_, nullptr);
  }

  std::shared_ptr<AppOpenAd> LoadAd(const std::string& unit, AdError* error = nullptr) {
    std::shared_ptr<AppOpenAd> ad;
    service_->Load(unit, ScreenOrientation::Portrait,
                   [&](std::shared_ptr<AppOpenAd> loaded, const AdError& failure) {
                     ad = std::move(loaded);
                     if (error) *error = failure;
                   });
    // The callback writes to locals by reference, so it has to run before this function returns;
    // 0.55 s outlasts the 0.5 s latency.
    StepSeconds(0.55);
    return ad;
  }

  void Record(AppOpenAd& ad) {
    ad.presented.Subscribe([this] { calls_.push_back("presented"); });
    ad.impressionRecorded.Subscribe([this] { calls_.push_back("impression_recorded"); });
    ad.paid.Subscribe([this](const AdValue& value) {
      calls_.push_back("paid " + std::to_string(value.valueMicros) + " " + value.currencyCode);
    });
    ad.closed.Subscribe([this] { calls_.push_back("closed"); });
    ad.failedToPresent.Subscribe(
        [this](const AdError& error) { calls_.push_back("failed " + std::to_string(error.code)); });
  }

  AppOpenAdService* service_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(SandboxAppOpenAdsTest, LoadedAdShowsOncePaysInMicrosAndCloses) {
  bool initialised = false;
  service_->Initialize([&] { initialised = true; });
  AdError early;
  // Initialisation takes 0.2 s, so this load is asked too early, yet the 0.55 s stepped inside
  // LoadAd also lets the initialisation complete.
  EXPECT_EQ(LoadAd("app-open-unit", &early), nullptr) << "loads before the completion fail";
  EXPECT_EQ(early.code, ad_error::kNotInitialized);
  EXPECT_TRUE(initialised);

  std::shared_ptr<AppOpenAd> ad = LoadAd("app-open-unit");
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->IsReady());
  Record(*ad);
  ad->Show();
  EXPECT_FALSE(ad->IsReady());
  EXPECT_TRUE(calls_.empty());
  // 1.1 s outlasts app_open_seconds, showing that the ad does not close by itself. The revenue of
  // 0.004 is reported as 0.004 * 1,000,000 = 4000 micros.
  StepSeconds(1.1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"presented", "impression_recorded", "paid 4000 USD"}))
      << "on screen until the player closes it";
  TapClose();
  Step();
  EXPECT_EQ(calls_, (std::vector<std::string>{"presented", "impression_recorded", "paid 4000 USD",
                                              "closed"}));

  // The handlers stay subscribed, so the refusal of a used ad arrives through the same list.
  calls_.clear();
  ad->Show();
  Step();
  EXPECT_EQ(calls_, std::vector<std::string>{"failed " + std::to_string(ad_error::kNotReady)});
}

TEST_F(SandboxAppOpenAdsTest, AHolderMayDropTheAdWhileItIsOnScreen) {
  service_->Initialize({});
  StepSeconds(0.25);
  std::shared_ptr<AppOpenAd> ad = LoadAd("app-open-unit");
  ASSERT_NE(ad, nullptr);
  Record(*ad);
  // This drops the test's only reference from inside the ad's own event, so something else must
  // keep the ad alive until its handlers have returned.
  ad->closed.Subscribe([&] { ad.reset(); });
  ad->Show();
  StepSeconds(1.1);
  TapClose();
  Step();
  EXPECT_EQ(ad, nullptr);
  EXPECT_EQ(calls_.back(), "closed");
}

}  // namespace
}  // namespace engine::services
