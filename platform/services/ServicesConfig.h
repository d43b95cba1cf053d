#pragma once
// What the desktop services need to know about the run.

#include <optional>
#include <string>

namespace engine::services {

struct ServicesConfig {
  // Folder of ads.json, remote_settings.json, analytics.jsonl and attribution.jsonl; created
  // when missing.
  std::string dataDir = ".";
  // No devices (no rumble) and the invariant culture unless one is given.
  bool headless = true;
  // The game's test switch: the sandbox network serves no ad.
  bool testing = false;
  // A language tag such as "de-DE". Empty: the environment's in a window, invariant when headless.
  std::string culture;
  // Whether the desktop player counts as signed in to the social service.
  bool socialSignedIn = true;
  // Command-line overrides of the sandbox network's rates in ads.json, each from 0 to 1.
  std::optional<double> adFillRate;
  std::optional<double> adFailureRate;
};

}  // namespace engine::services
