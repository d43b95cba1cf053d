/*
 * Reads settings from a JSON file on a worker and serves them by key from two layers. A fetched
 * set first waits in fetched_; activation moves it to active_, which GetLong consults before
 * defaults_. One mutex guards these sets, the fetch status and the count of running fetches, while
 * the file itself is read without it. The status stays Pending for as long as any fetch is
 * running.
 */
#include "platform/services/LocalRemoteSettings.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine::services {

namespace {

// Firebase-like reading of a value as a whole number: numbers truncate, digit texts parse,
// anything else reads as 0.
std::optional<std::int64_t> WholeNumber(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  // Truncation goes toward zero: 2.9 reads as 2 and -2.9 as -2.
  if (value.is_number_float()) return static_cast<std::int64_t>(std::trunc(value.get<double>()));
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    // stoll throws for text that holds no number and for one too large for long long; both end as
    // nullopt.
    try {
      size_t used = 0;
      const std::string text = value.get<std::string>();
      const long long number = std::stoll(text, &used);
      // stoll stops at the first character it cannot use, so "45s" would pass as 45 without this
      // comparison.
      if (used == text.size()) return number;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

constexpr std::chrono::hours kFetchAndActivateCacheAge{12};

}  // namespace

LocalRemoteSettings::LocalRemoteSettings(const std::string& dataDir, const MainThreadGate& gate,
                                         WorkerTasks& workers)
    : path_(dataDir + "/remote_settings.json"), gate_(gate), workers_(workers) {}

void LocalRemoteSettings::SetDefaults(const nlohmann::json& defaults) {
  if (!defaults.is_object()) {
    gate_.Error("Remote settings: defaults must be an object of key to value; ignored");
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Merged key by key: a later call adds or replaces single defaults and keeps the rest.
  for (const auto& [key, value] : defaults.items()) defaults_[key] = value;
}

void LocalRemoteSettings::Fetch(std::chrono::seconds maxCacheAge,
                                std::function<void(FetchTaskOutcome)> onDone) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted and marked before the worker starts, so Info() right after Fetch already shows a
    // fetch under way.
    ++fetchesRunning_;
    info_.lastFetchStatus = LastFetchStatus::Pending;
  }
  workers_.Run([this, maxCacheAge, onDone = std::move(onDone)] {
    FetchTaskOutcome outcome = FetchTaskOutcome::Completed;
    bool cached = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cached = CachedFetchFresh(maxCacheAge);
    }
    // The lock is released by now because FetchFromFile takes the same mutex, which is not
    // recursive.
    if (cached) {
      std::lock_guard<std::mutex> lock(mutex_);
      // Only the last running fetch may report Success; an earlier one leaves the status Pending.
      if (--fetchesRunning_ == 0) info_ = FetchInfo{LastFetchStatus::Success};
    } else {
      outcome = FetchFromFile();
    }
    // Called without the lock: the handler FetchAndActivate passes in locks mutex_ itself.
    if (onDone) onDone(outcome);
  });
}

void LocalRemoteSettings::FetchAndActivate(std::function<void(bool activated)> onDone) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A fresh fetch needs no worker. If its set was activated before, none is waiting and
    // activated is false.
    if (CachedFetchFresh(kFetchAndActivateCacheAge)) {
      const bool activated = ActivateFetched();
      if (onDone) onDone(activated);
      return;
    }
  }
  // The outcome is ignored: after a failed fetch, a set still waiting from an earlier one is
  // activated all the same.
  Fetch(std::chrono::duration_cast<std::chrono::seconds>(kFetchAndActivateCacheAge),
        [this, onDone = std::move(onDone)](FetchTaskOutcome) {
          bool activated = false;
          {
            std::lock_guard<std::mutex> lock(mutex_);
            activated = ActivateFetched();
          }
          if (onDone) onDone(activated);
        });
}

std::int64_t LocalRemoteSettings::GetLong(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The first layer that has the key decides. An activated value that is not a whole number gives
  // 0 and does not fall back to the default.
  for (const nlohmann::json* source : {&active_, &defaults_}) {
    const auto found = source->find(key);
    if (found == source->end()) continue;
    if (const auto number = WholeNumber(*found)) return *number;
    gate_.Warning("Remote settings: \"" + key + "\" is not a whole number; it reads as 0");
    return 0;
  }
  return 0;
}

FetchInfo LocalRemoteSettings::Info() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return info_;
}

FetchTaskOutcome LocalRemoteSettings::FetchFromFile() {
  std::optional<nlohmann::json> values;
  // Stays "failure" when the file does not open, which leads to the last branch below and the
  // reason Error.
  std::string result = "failure";
  double throttleSeconds = 3600;
  std::ifstream file(path_);
  if (!file) {
    gate_.Warning(
        "Remote settings: no remote_settings.json in the data folder; the fetch fails "
        "and every value keeps its default");
  } else {
    try {
      const nlohmann::json server = nlohmann::json::parse(file);
      // A document that is not an object, or a result that is not text, throws here and is handled
      // like a parse error.
      result = server.value("fetch_result", std::string("success"));
      // Clamped to a year: a time point far beyond it does not fit the clock.
      throttleSeconds = std::clamp(server.value("throttle_seconds", throttleSeconds), 0.0, 3.2e7);
      values = server.value("values", nlohmann::json::object());
      // Tested whatever the result says, so bad values turn even a "throttled" answer into a plain
      // failure.
      if (!values->is_object()) {
        ReportFileProblem("\"values\" must be an object of key to value");
        result = "failure";
      }
    } catch (const nlohmann::json::exception& error) {
      ReportFileProblem(error.what());
      result = "failure";
    }
  }

  // Taken only now, so that readers on other threads do not wait for the disk and the parser.
  std::lock_guard<std::mutex> lock(mutex_);
  const bool last = --fetchesRunning_ == 0;
  FetchInfo info;
  FetchTaskOutcome outcome = FetchTaskOutcome::Faulted;
  if (result == "success") {
    // "success" gets here only with values read and found to be an object. A set still waiting
    // from an earlier fetch is replaced whole.
    fetched_ = *values;
    lastSuccessfulFetch_ = Clock::now();
    info.lastFetchStatus = LastFetchStatus::Success;
    outcome = FetchTaskOutcome::Completed;
  } else if (result == "pending") {
    // The task completes, yet fetched_ and the time of the last success stay as they were.
    info.lastFetchStatus = LastFetchStatus::Pending;
    outcome = FetchTaskOutcome::Completed;
  } else if (result == "throttled") {
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.failureReason = FetchFailureReason::Throttled;
    info.throttledEndTime = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(throttleSeconds));
  } else if (result == "cancelled") {
    info.lastFetchStatus = LastFetchStatus::Failure;
    outcome = FetchTaskOutcome::Cancelled;
  } else {
    if (result != "failure") {
      ReportFileProblem("unknown \"fetch_result\" \"" + result +
                        "\" (success, failure, throttled, pending or cancelled)");
    }
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.failureReason = FetchFailureReason::Error;
  }
  // A fetch that is still running makes the status read by an earlier one's completion pending.
  if (!last) info.lastFetchStatus = LastFetchStatus::Pending;
  info_ = info;
  return outcome;
}

bool LocalRemoteSettings::CachedFetchFresh(std::chrono::seconds maxAge) const {
  // The age must be below maxAge; before the first successful fetch nothing is fresh.
  return lastSuccessfulFetch_ && Clock::now() - *lastSuccessfulFetch_ < maxAge;
}

bool LocalRemoteSettings::ActivateFetched() {
  if (!fetched_) return false;
  // The active set is replaced, not merged: a key missing from the new set reads its default
  // again.
  active_ = std::move(*fetched_);
  // A moved-from optional still counts as filled; without the reset the next call would report
  // another activation.
  fetched_.reset();
  return true;
}

void LocalRemoteSettings::ReportFileProblem(const std::string& problem) const {
  gate_.Error("Remote settings: " + path_ + ": " + problem + "; the fetch fails");
}

}  // namespace engine::services
