#pragma once
// What the ad controllers take from the run that started them, handed down by the executable
// that owns it (app/'s InstallSystems) rather than read from flow's globals: the data folder,
// whose ads.json holds the identifiers, and the game's test switch, asked each time an ad would
// load or show, since the scene's global controller may turn it on after start-up. Until one is
// installed: the working folder, and no test mode.

#include <functional>
#include <string>

namespace flingblade {

struct AdsSetup {
  std::string dataDir;
  std::function<bool()> testMode;

  static void Install(AdsSetup setup);
  static const AdsSetup& Current();

  bool TestMode() const { return testMode && testMode(); }
  // ads.json in the data folder.
  std::string SettingsFile() const;
};

}  // namespace flingblade
