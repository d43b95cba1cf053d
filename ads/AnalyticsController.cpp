/*
 * Starts analytics, fetches the remote interstitial interval and builds the level, currency and
 * custom events. Start asks for a dependency check whose answer arrives on a worker thread; there
 * OnDependencies leads to StartFetch and then OnFetched, which raises fetchDone. Update sees the
 * flag on the main thread, and ApplyRemoteInterval writes the value into the
 * AdMediationController. The worker side uses the shared AnalyticsHandOver and the two services,
 * not the component, which may be gone by then.
 */
#include "ads/AnalyticsController.h"

#include <atomic>
#include <chrono>
#include <cstdint>

#include "ads/AdMediationController.h"
#include "flow/LevelNumberText.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/MainThreadGate.h"
#include "platform/services/RemoteSettings.h"

namespace flingblade {

using engine::services::Analytics;
using engine::services::AnalyticsParameter;
using engine::services::RemoteSettings;
using Status = engine::services::DependencyStatus;

// It lives as long as the component or a worker's answer holds it.
struct AnalyticsHandOver {
  explicit AnalyticsHandOver(engine::Engine& engine) : gate(engine) {}

  engine::services::MainThreadGate gate;
  // Written by a worker and read through DependencyStatus, hence atomic. Until the answer arrives
  // it reads UnavailableOther, the same value a component without a hand-over reports.
  std::atomic<Status> dependencyStatus{Status::UnavailableOther};
  // Set by a worker, cleared by the main thread's Update.
  std::atomic<bool> fetchDone{false};
};

namespace {

using State = std::shared_ptr<AnalyticsHandOver>;

// The functions below run on a worker thread: they log only through the gate, start requests and
// set the flag.

void OnFetched(const State& state, RemoteSettings& remote,
               engine::services::FetchTaskOutcome outcome) {
  using engine::services::FetchFailureReason;
  using engine::services::FetchTaskOutcome;
  using engine::services::LastFetchStatus;
  // The outcome is logged and decides nothing; the status read from Info below decides whether the
  // values are used.
  switch (outcome) {
    case FetchTaskOutcome::Cancelled:
      state->gate.Warning("Fetch canceled.");
      break;
    case FetchTaskOutcome::Faulted:
      state->gate.Warning("Fetch encountered an error.");
      break;
    case FetchTaskOutcome::Completed:
      state->gate.Info("Fetch completed successfully!");
      break;
  }
  const engine::services::FetchInfo info = remote.Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      remote.FetchAndActivate();
      // Raised after the FetchAndActivate call, since Update may act on the flag at once from the
      // main thread.
      state->fetchDone = true;
      state->gate.Info("Call fetch done");
      break;
    case LastFetchStatus::Failure:
      if (info.failureReason == FetchFailureReason::Throttled) {
        state->gate.Warning("Fetch throttled until " +
                            engine::services::DeviceClock::DateTimeText(info.throttledEndTime));
      } else if (info.failureReason == FetchFailureReason::Error) {
        state->gate.Warning("Fetch failed for unknown reason");
      }
      break;
    case LastFetchStatus::Pending:
      state->gate.Info("Latest Fetch call still pending.");
      break;
  }
}

void StartFetch(const State& state, RemoteSettings* remote) {
  state->gate.Info("Fetching data...");
  if (!remote) {
    state->gate.Error(
        "Analytics: no remote settings service is installed; the interstitial "
        "interval keeps its value");
    return;
  }
  // A cache age of zero: always ask the server.
  remote->Fetch(std::chrono::seconds(0),
                [state, remote](engine::services::FetchTaskOutcome outcome) {
                  OnFetched(state, *remote, outcome);
                });
}

void OnDependencies(const State& state, Analytics& analytics, RemoteSettings* remote,
                    Status status) {
  // Stored before the test, so DependencyStatus also reports a failed check.
  state->dependencyStatus = status;
  if (status != Status::Available) {
    state->gate.Error(std::string("Could not resolve all analytics dependencies: ") +
                      engine::services::DependencyStatusName(status));
    return;
  }
  // Goes straight to the service passed in, because the LogEvent method would read
  // Analytics::Current() on this worker thread.
  analytics.LogEvent(Analytics::kAppOpenEvent);
  StartFetch(state, remote);
}

}  // namespace

void AnalyticsController::Register() {
  engine::ComponentRegistry::Instance().Register<AnalyticsController>("AnalyticsController");
}

void AnalyticsController::Start() {
  if (Instance() != this) return;  // a duplicate, already on its way out
  // Created before the service test, so it exists even without an analytics service. A duplicate
  // returns earlier and keeps it null, which is why Update and DependencyStatus test it.
  handOver_ = std::make_shared<AnalyticsHandOver>(engine::Engine::Current());
  Analytics* analytics = Analytics::Current();
  if (!analytics) {
    engine::Log::Error(
        "Analytics: no analytics service is installed; analytics events are "
        "dropped and the interstitial interval keeps its value");
    return;
  }
  // Both services are taken now, on the main thread: the answers must not read the accessors.
  RemoteSettings* remote = RemoteSettings::Current();
  // Captures the shared hand-over and the service pointers instead of this, as the answer may come
  // after the component is destroyed. Both services must outlive the answer.
  analytics->CheckAndFixDependencies([state = handOver_, analytics, remote](Status status) {
    OnDependencies(state, *analytics, remote, status);
  });
}

void AnalyticsController::Update() {
  // exchange reads and clears in one step, so a flag raised by a worker in between is not lost,
  // and one raised flag applies the interval once.
  if (handOver_ && handOver_->fetchDone.exchange(false)) ApplyRemoteInterval();
}

Status AnalyticsController::DependencyStatus() const {
  return handOver_ ? handOver_->dependencyStatus.load() : Status::UnavailableOther;
}

void AnalyticsController::ApplyRemoteInterval() {
  RemoteSettings* remote = RemoteSettings::Current();
  AdMediationController* ads = AdMediationController::Instance();
  if (!remote) return;
  if (!ads) {
    engine::Log::Warning(
        "Analytics: the remote \"{}\" arrived, but there is no "
        "AdMediationController to take it",
        kInterAdsIntervalKey);
    return;
  }
  // The current interval goes in as the default under the same key before the read. GetLong yields
  // whole seconds, so a remote 30 is stored as 30.0f, and ShowInter compares against it from its
  // next request.
  remote->SetDefaults({{kInterAdsIntervalKey, ads->TimeShowAds}});
  ads->TimeShowAds = static_cast<float>(remote->GetLong(kInterAdsIntervalKey));
  engine::Log::Info("Ads: interstitials now wait at least {} s of game time", ads->TimeShowAds);
}

// Looks the service up for each event and drops the event without a message when none is
// installed. The other event methods all end here.
void AnalyticsController::LogEvent(const std::string& name,
                                   const std::vector<AnalyticsParameter>& parameters) {
  if (Analytics* analytics = Analytics::Current()) analytics->LogEvent(name, parameters);
}

void AnalyticsController::LogLevelStart(int level) {
  LogEvent("level_start", {{"level", LevelNumberText(level)}});
}

// The level is part of the event name here, not a parameter.
void AnalyticsController::LogLevelSkip(int level, int playtime, int numAttempts) {
  LogEvent("skip_" + LevelNumberText(level),
           {{"playtime", std::int64_t{playtime}}, {"attempts", std::int64_t{numAttempts}}});
}

// Both events carry the same parameters; the attempt count is not sent.
void AnalyticsController::LogLevelComplete(int level, int playtime, int /*numAttempts*/) {
  const std::string number = LevelNumberText(level);
  const std::vector<AnalyticsParameter> parameters = {{"level", number},
                                                      {"timeplayed", std::int64_t{playtime}}};
  LogEvent("level_complete", parameters);
  LogEvent("complete_level_" + number, parameters);
}

// The two events differ: the general one carries the attempt count, the one named after the level
// carries the play time.
void AnalyticsController::LogLevelFail(int level, int playtime, int numAttempts) {
  const std::string number = LevelNumberText(level);
  LogEvent("level_fail", {{"level", number}, {"failcount", std::int64_t{numAttempts}}});
  LogEvent("fail_level_" + number, {{"level", number}, {"timeplayed", std::int64_t{playtime}}});
}

// No separator is put between name and number, so a caller that wants one ends name with it.
void AnalyticsController::LogUnlock(const std::string& name, int level) {
  LogEvent(name + LevelNumberText(level), {});
}

void AnalyticsController::LogCustomEvent(const std::string& name, const std::string& param,
                                         const std::string& value) {
  LogEvent(name, {{param, value}});
}

void AnalyticsController::LogEarnCurrency(const std::string& currencyName, long value,
                                          const std::string& source) {
  LogEvent("earn_virtual_currency", {{"virtual_currency_name", currencyName},
                                     {"value", std::int64_t{value}},
                                     {"source", source}});
}

void AnalyticsController::LogSpendCurrency(const std::string& currencyName, long value,
                                           const std::string& itemName) {
  LogEvent("spend_virtual_currency", {{"virtual_currency_name", currencyName},
                                      {"value", std::int64_t{value}},
                                      {"item_name", itemName}});
}

}  // namespace flingblade
