#pragma once
// How the desktop sandbox ad network behaves, from ads.json in the data folder (every field is
// optional; a missing file gives the defaults):
//   {"fill_rate": 0.9, "failure_rate": 0.05, "display_failure_rate": 0,
//    "load_latency_seconds": [0.5, 2.0], "init_seconds": 0.3,
//    "interstitial_seconds": 5, "rewarded_seconds": 15, "app_open_seconds": 4,
//    "view_refresh_seconds": 30, "country_code": "US",
//    "networks": ["Sandbox Exchange", ...],
//    "revenue": {"BANNER": [min, max], "MREC": [...], "INTER": [...], "REWARDED": [...],
//                "APPOPEN": [...]}}
// A load first fails with a network error at failure_rate, else is filled at fill_rate, else
// fails with no fill. Latencies are game seconds; the ads' own durations are real seconds.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdTypes.h"

namespace engine::services {

struct RevenueRange {
  double min = 0;
  double max = 0;
};

struct SandboxAdSettings {
  double fillRate = 0.9;
  double failureRate = 0.05;
  double displayFailureRate = 0;
  double minLoadLatency = 0.5;
  double maxLoadLatency = 2.0;
  double initSeconds = 0.3;
  double interstitialSeconds = 5;
  double rewardedSeconds = 15;
  double appOpenSeconds = 4;
  double viewRefreshSeconds = 30;
  std::string countryCode = "US";
  std::vector<std::string> networks = {"Sandbox Exchange", "Sandbox Video", "Sandbox Bidding"};
  // By AdFormat; US dollars per impression.
  std::array<RevenueRange, 5> revenue = {RevenueRange{0.0002, 0.0012}, RevenueRange{0.0005, 0.003},
                                         RevenueRange{0.004, 0.02}, RevenueRange{0.008, 0.04},
                                         RevenueRange{0.003, 0.012}};

  // Defaults for a missing file; a field that is wrong is named in the log and keeps its default.
  static SandboxAdSettings Load(const std::string& path);
  // A rate given on the command line, checked like the file's.
  static void Override(const char* name, std::optional<double> value, double& rate);

  const RevenueRange& Revenue(AdFormat format) const {
    return revenue[static_cast<size_t>(format)];
  }
  double ShowSeconds(AdFormat format) const;
};

}  // namespace engine::services
