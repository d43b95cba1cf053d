/*
 * Keeps one setup for the whole process in a function-local static, built on first use, so Current
 * has a valid default before any Install.
 */
#include "ads/AdsSetup.h"

#include <utility>

namespace flingblade {

namespace {

AdsSetup& Installed() {
  static AdsSetup setup;
  return setup;
}

}  // namespace

void AdsSetup::Install(AdsSetup setup) {
  Installed() = std::move(setup);
}

const AdsSetup& AdsSetup::Current() {
  return Installed();
}

std::string AdsSetup::SettingsFile() const {
  return (dataDir.empty() ? std::string(".") : dataDir) + "/ads.json";
}

}  // namespace flingblade
