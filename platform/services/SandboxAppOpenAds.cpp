#include "platform/services/SandboxAppOpenAds.h"

#include <cmath>

#include "platform/core/Trace.h"

namespace engine::services {

namespace {

void TraceAppOpen(const char* kind, const char* what, nlohmann::json fields = {}) {
  fields["service"] = "app_open";
  fields["format"] = AdFormatName(AdFormat::AppOpen);
  fields[std::string(kind) == "ad_request" ? "request" : "callback"] = what;
  Trace::Write(kind, std::move(fields));
}

}  // namespace

void SandboxAppOpenAds::Initialize(std::function<void()> onComplete) {
  TraceAppOpen("ad_request", "initialize");
  if (initialized_) {
    network_.Scheduler().NextFrame(std::move(onComplete));
    return;
  }
  if (initializing_) return;
  initializing_ = true;
  network_.Scheduler().AfterGameSeconds(network_.Settings().initSeconds,
                                        [this, onComplete = std::move(onComplete)] {
                                          initialized_ = true;
                                          TraceAppOpen("ad_callback", "initialized");
                                          if (onComplete) onComplete();
                                        });
}

void SandboxAppOpenAds::Load(const std::string& adUnit, ScreenOrientation orientation,
                             LoadCallback onComplete) {
  TraceAppOpen(
      "ad_request", "load",
      {{"orientation", orientation == ScreenOrientation::Portrait ? "portrait" : "landscape"}});
  auto fail = [this, onComplete](AdError error, double delay) {
    network_.Scheduler().AfterGameSeconds(delay, [onComplete, error] {
      TraceAppOpen("ad_callback", "load_failed", {{"code", error.code}, {"error", error.message}});
      if (onComplete) onComplete(nullptr, error);
    });
  };
  if (network_.Testing()) return fail({ad_error::kTestMode, "Test mode: no ad is loaded"}, 0);
  if (!initialized_) {
    return fail({ad_error::kNotInitialized,
                 "The app-open ad service is not initialised yet; load after its completion"},
                0);
  }
  if (adUnit.empty()) {
    return fail({ad_error::kInvalidAdUnit,
                 "No ad unit identifier is set for the app-open ad; check the ad settings"},
                0);
  }
  const SandboxAdNetwork::LoadOutcome outcome = network_.DrawLoad(AdFormat::AppOpen);
  if (!outcome.filled) return fail(outcome.error, outcome.latency);
  network_.Scheduler().AfterGameSeconds(outcome.latency, [this, onComplete, outcome] {
    TraceAppOpen("ad_callback", "loaded", {{"network", outcome.networkName}});
    auto ad = std::make_shared<SandboxAppOpenAd>(network_, outcome.networkName, outcome.revenue);
    if (onComplete) onComplete(std::move(ad), AdError{});
  });
}

void SandboxAppOpenAd::Show() {
  TraceAppOpen("ad_request", "show");
  if (shown_) {
    return PostFailure({ad_error::kNotReady, "This app-open ad was shown already; load another"});
  }
  if (network_.FullscreenBusy()) {
    return PostFailure({ad_error::kAlreadyShowing, "Another full-screen ad is on screen"});
  }
  shown_ = true;
  if (network_.DrawDisplayFailure()) {
    return PostFailure({ad_error::kDisplayFailed, "The sandbox could not display the ad"});
  }
  // The ad keeps itself alive while on screen: its holder may drop it from a handler.
  const std::shared_ptr<SandboxAppOpenAd> self = shared_from_this();
  FullscreenTestAd::Listener listener;
  listener.presented = [self] {
    const nlohmann::json network = {{"network", self->networkName_}};
    TraceAppOpen("ad_callback", "presented", network);
    self->presented.Invoke();
    TraceAppOpen("ad_callback", "impression_recorded", network);
    self->impressionRecorded.Invoke();
    const AdValue value{std::llround(self->revenue_ * 1e6), "USD"};
    TraceAppOpen("ad_callback", "paid",
                 {{"network", self->networkName_},
                  {"value_micros", value.valueMicros},
                  {"currency", value.currencyCode}});
    self->paid.Invoke(value);
  };
  listener.closed = [self] {
    TraceAppOpen("ad_callback", "closed", {{"network", self->networkName_}});
    self->closed.Invoke();
  };
  network_.ShowFullscreen(AdFormat::AppOpen, networkName_, std::move(listener));
}

void SandboxAppOpenAd::PostFailure(AdError error) {
  network_.Scheduler().NextFrame([self = shared_from_this(), error] {
    TraceAppOpen("ad_callback", "failed_to_present",
                 {{"code", error.code}, {"error", error.message}});
    self->failedToPresent.Invoke(error);
  });
}

}  // namespace engine::services
