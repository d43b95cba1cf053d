#pragma once
// The desktop remote settings backend: the "server" is remote_settings.json in the data folder,
// read on a worker thread at every fetch:
//   {"values": {"inter_ads_interval": 45},
//    "fetch_result": "success" | "failure" | "throttled" | "pending" | "cancelled",
//    "throttle_seconds": 3600}
// "fetch_result" (default "success") lets a tester make the server answer as a real one may;
// "throttle_seconds" is how long a throttled answer lasts. A missing or broken file is a failed
// fetch with the reason Error.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/MainThreadGate.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/WorkerTasks.h"

namespace engine::services {

class LocalRemoteSettings : public RemoteSettings {
 public:
  LocalRemoteSettings(const std::string& dataDir, const MainThreadGate& gate, WorkerTasks& workers);

  void SetDefaults(const nlohmann::json& defaults) override;
  void Fetch(std::chrono::seconds maxCacheAge,
             std::function<void(FetchTaskOutcome)> onDone) override;
  void FetchAndActivate(std::function<void(bool activated)> onDone = {}) override;
  std::int64_t GetLong(const std::string& key) const override;
  FetchInfo Info() const override;

 private:
  using Clock = std::chrono::system_clock;

  // Reads the file, records the result and returns the task outcome. Worker thread.
  FetchTaskOutcome FetchFromFile();
  // Under the lock: whether a fetch younger than maxAge can answer instead of the file.
  bool CachedFetchFresh(std::chrono::seconds maxAge) const;
  // Under the lock: makes the waiting fetched set active; false when none waits.
  bool ActivateFetched();
  void ReportFileProblem(const std::string& problem) const;

  const std::string path_;
  const MainThreadGate& gate_;
  WorkerTasks& workers_;

  mutable std::mutex mutex_;
  nlohmann::json defaults_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  std::optional<nlohmann::json> fetched_;  // waiting to be activated
  std::optional<Clock::time_point> lastSuccessfulFetch_;
  FetchInfo info_;
  int fetchesRunning_ = 0;
};

}  // namespace engine::services
