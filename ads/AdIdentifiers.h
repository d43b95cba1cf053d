#pragma once
// The SDK key and ad unit identifiers of both ad services. They are configuration secrets: they
// come from the ads.json settings file of the data folder, never from a scene, and no log line or
// trace line may carry them (the messages below name the key, never its value).
//
//   {"sdk_key": "...",
//    "ad_units": {"banner": "...", "interstitial": "...", "rewarded": "...", "mrec": "...",
//                 "app_open": "..."},
//    "app_open_ad_unit": "..."}
//
// "ad_units" are the ad mediation service's; "app_open_ad_unit" is the separate app-open ad
// service's. A missing file or key takes the desktop sandbox's test identifier, which any sandbox
// network serves, so a fresh desktop run shows every format.

#include <string>

namespace flingblade {

struct AdIdentifiers {
  std::string sdkKey = "sandbox-test-sdk-key";
  std::string banner = "sandbox-test-banner";
  std::string interstitial = "sandbox-test-interstitial";
  std::string rewarded = "sandbox-test-rewarded";
  std::string mrec = "sandbox-test-mrec";
  std::string appOpen = "sandbox-test-app-open";
  std::string appOpenService = "sandbox-test-app-open-service";

  // A field that is wrong is named in the log and keeps its test identifier.
  static AdIdentifiers Load(const std::string& path);
};

}  // namespace flingblade
