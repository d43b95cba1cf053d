#pragma once
// The remote settings service: values fetched from a server, activated, read by key.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/ServiceAccessor.h"

namespace engine::services {

// How the fetch task itself ended.
enum class FetchTaskOutcome { Completed, Faulted, Cancelled };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason failureReason = FetchFailureReason::Invalid;  // meaningful on Failure
  std::chrono::system_clock::time_point throttledEndTime{};        // meaningful when Throttled
};

class RemoteSettings : public ServiceAccessor<RemoteSettings> {
 public:
  virtual ~RemoteSettings() = default;

  // An object of key to number, text or bool; read when no activated value has the key.
  virtual void SetDefaults(const nlohmann::json& defaults) = 0;
  // Fetched values are kept but not active. A fetch younger than maxCacheAge is reused instead of
  // asking the server. onDone runs on a worker thread, never on the main thread.
  virtual void Fetch(std::chrono::seconds maxCacheAge,
                     std::function<void(FetchTaskOutcome)> onDone) = 0;
  // Fetches (reusing a fetch of the last 12 hours) and activates. A fetched set that is already
  // waiting is active before this returns, and onDone runs on the calling thread; otherwise the
  // fetch runs on a worker thread and onDone runs there.
  virtual void FetchAndActivate(std::function<void(bool activated)> onDone = {}) = 0;
  // Activated value, else default, else 0. Any thread.
  virtual std::int64_t GetLong(const std::string& key) const = 0;
  virtual FetchInfo Info() const = 0;
};

}  // namespace engine::services
