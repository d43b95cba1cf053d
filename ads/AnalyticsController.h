#pragma once
// The game's one call per analytics event, and the remote interstitial interval.
//
// Threads: the analytics service answers its dependency check, and the remote settings service
// its fetch, on a worker thread. That code only logs (through the main-thread gate), starts the
// next request and sets fetchDone; the value is read and the ad flow's TimeShowAds written on the
// main thread, by Update. The worker code holds only the shared hand-over state, never this
// component, because the scene may be gone before a worker answers.

#include <memory>
#include <string>
#include <vector>

#include "flow/LevelAnalytics.h"
#include "flow/Singleton.h"
#include "platform/services/Analytics.h"

namespace flingblade {

// What the worker-thread answers share with the component (defined beside the component's code).
struct AnalyticsHandOver;

class AnalyticsController : public Singleton<AnalyticsController>, public LevelAnalytics {
 public:
  // The remote setting that overrides the ad flow's interstitial interval, in whole seconds.
  static constexpr const char* kInterAdsIntervalKey = "inter_ads_interval";

  static void Register();

  void Start() override;
  void Update() override;

  void LogLevelStart(int level);
  void LogLevelSkip(int level, int playtime, int numAttempts) override;
  void LogLevelComplete(int level, int playtime, int numAttempts) override;
  void LogLevelFail(int level, int playtime, int numAttempts) override;
  void LogUnlock(const std::string& name, int level);
  void LogCustomEvent(const std::string& name, const std::string& param,
                      const std::string& value) override;
  void LogEarnCurrency(const std::string& currencyName, long value,
                       const std::string& source) override;
  void LogSpendCurrency(const std::string& currencyName, long value, const std::string& itemName);

  // The answer of the dependency check; UnavailableOther until it has come.
  engine::services::DependencyStatus DependencyStatus() const;

 private:
  void LogEvent(const std::string& name,
                const std::vector<engine::services::AnalyticsParameter>& parameters);
  void ApplyRemoteInterval();

  std::shared_ptr<AnalyticsHandOver> handOver_;  // made at Start, on the main thread
};

}  // namespace flingblade
