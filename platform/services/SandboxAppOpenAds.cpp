/*
 * Offers app-open ads on top of the sandbox network: initialise, load an ad object, then show that
 * object once. Initialize and Load report through the scheduler, and a successful Load hands its
 * callback a shared SandboxAppOpenAd carrying the network name and revenue drawn for it. Show
 * either posts a failure for the next frame or gives the network a listener that turns its calls
 * into the ad's own events. Each event is traced just before its handlers run.
 */
#include "platform/services/SandboxAppOpenAds.h"

#include <cmath>

#include "platform/core/Trace.h"

namespace engine::services {

namespace {

// The shared fields are written last, so they replace any of the same name passed by the caller.
void TraceRequest(const char* request, nlohmann::json fields = nlohmann::json::object()) {
  fields["service"] = "app_open";
  fields["format"] = AdFormatName(AdFormat::AppOpen);
  fields["request"] = request;
  Trace::Write("ad_request", std::move(fields));
}

void TraceCallback(const char* callback, nlohmann::json fields = nlohmann::json::object()) {
  fields["service"] = "app_open";
  fields["format"] = AdFormatName(AdFormat::AppOpen);
  fields["callback"] = callback;
  Trace::Write("ad_callback", std::move(fields));
}

}  // namespace

void SandboxAppOpenAds::Initialize(std::function<void()> onComplete) {
  TraceRequest("initialize");
  if (initialized_) {
    // A repeated call after completion still gets its answer through the scheduler, not from
    // inside the call.
    network_.Scheduler().NextFrame(std::move(onComplete));
    return;
  }
  if (initializing_) return;
  initializing_ = true;
  network_.Scheduler().AfterGameSeconds(network_.Settings().initSeconds,
                                        [this, onComplete = std::move(onComplete)] {
                                          initialized_ = true;
                                          TraceCallback("initialized");
                                          if (onComplete) onComplete();
                                        });
}

void SandboxAppOpenAds::Load(const std::string& adUnit, ScreenOrientation orientation,
                             LoadCallback onComplete) {
  TraceRequest("load", {{"orientation",
                         orientation == ScreenOrientation::Portrait ? "portrait" : "landscape"}});
  // The scheduled work copies the callback and the error and does not use the service itself.
  // Refusals pass a delay of 0, while a drawn failure waits out its latency.
  auto fail = [this, onComplete](AdError error, double delay) {
    network_.Scheduler().AfterGameSeconds(delay, [onComplete, error] {
      TraceCallback("load_failed", {{"code", error.code}, {"error", error.message}});
      if (onComplete) onComplete(nullptr, error);
    });
  };
  // The refusals come before DrawLoad, so a refused load uses up no random rolls and leaves later
  // outcomes unchanged.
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
    TraceCallback("loaded", {{"network", outcome.networkName}});
    // Show calls shared_from_this, so the ad has to be owned by a shared_ptr from the start.
    auto ad = std::make_shared<SandboxAppOpenAd>(network_, outcome.networkName, outcome.revenue);
    if (onComplete) onComplete(std::move(ad), AdError{});
  });
}

void SandboxAppOpenAd::Show() {
  TraceRequest("show");
  if (shown_) {
    return PostFailure({ad_error::kNotReady, "This app-open ad was shown already; load another"});
  }
  if (network_.FullscreenBusy()) {
    return PostFailure({ad_error::kAlreadyShowing, "Another full-screen ad is on screen"});
  }
  // Set after the busy check but before the display roll: an ad blocked by another one can be
  // shown later, while one that fails to display is used up.
  shown_ = true;
  if (network_.DrawDisplayFailure()) {
    return PostFailure({ad_error::kDisplayFailed, "The sandbox could not display the ad"});
  }
  // The ad keeps itself alive while on screen: its holder may drop it from a handler.
  const std::shared_ptr<SandboxAppOpenAd> self = shared_from_this();
  // The clicked and watched callbacks stay empty, which Apply allows for by testing each before
  // calling it.
  FullscreenTestAd::Listener listener;
  listener.presented = [self] {
    const nlohmann::json network = {{"network", self->networkName_}};
    TraceCallback("presented", network);
    self->presented.Invoke();
    TraceCallback("impression_recorded", network);
    self->impressionRecorded.Invoke();
    // Revenue in dollars becomes whole millionths, rounded to the nearest: 0.0075 gives 7500.
    const AdValue value{std::llround(self->revenue_ * 1e6), "USD"};
    TraceCallback("paid", {{"network", self->networkName_},
                           {"value_micros", value.valueMicros},
                           {"currency", value.currencyCode}});
    self->paid.Invoke(value);
  };
  listener.closed = [self] {
    TraceCallback("closed", {{"network", self->networkName_}});
    self->closed.Invoke();
  };
  // The listener's copies of self go when the network destroys the full-screen ad after closed has
  // run, which ends the hold on this object.
  network_.ShowFullscreen(AdFormat::AppOpen, networkName_, std::move(listener));
}

void SandboxAppOpenAd::PostFailure(AdError error) {
  // Holding self keeps the ad alive until the next frame, even if the caller drops it right after
  // Show.
  network_.Scheduler().NextFrame([self = shared_from_this(), error] {
    TraceCallback("failed_to_present", {{"code", error.code}, {"error", error.message}});
    self->failedToPresent.Invoke(error);
  });
}

}  // namespace engine::services
