#pragma once
// What the ad services report about an ad. Ad unit identifiers and SDK keys are configuration
// secrets: they travel in these records to the game but are never logged or traced here.

#include <string>

#include "platform/services/ServiceEvent.h"

namespace engine::services {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };

// "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN": the format as the revenue reports write it.
const char* AdFormatName(AdFormat format);
bool IsFullscreen(AdFormat format);

enum class AdViewPosition { BottomCenter, TopCenter };

// One served ad. The placement is empty until the ad is shown with one.
struct AdInfo {
  std::string adUnitIdentifier;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  std::string placement;
  double revenue = 0;  // US dollars for this impression
};

struct AdError {
  int code = 0;
  std::string message;
};

// Error codes of the desktop sandbox; a phone bridge passes its SDK's codes through.
namespace ad_error {
inline constexpr int kNoFill = 204;
inline constexpr int kNetworkError = -1009;
inline constexpr int kNotInitialized = -5601;
inline constexpr int kInvalidAdUnit = -5602;
inline constexpr int kNotReady = -5603;
inline constexpr int kAlreadyShowing = -5604;
inline constexpr int kDisplayFailed = -5605;
inline constexpr int kTestMode = -5606;
}  // namespace ad_error

struct AdReward {
  std::string label;
  int amount = 0;
};

struct AdSdkConfiguration {
  std::string countryCode;  // ISO 3166 alpha-2, as the service detected it
};

// The callbacks of one ad format. Each passes the ad unit first. Not every format raises every
// event: banners and MRECs have no displayed/hidden, only rewarded ads grant rewards, only MRECs
// expand and collapse.
struct AdFormatEvents {
  ServiceEvent<const std::string&, const AdInfo&> loaded;
  ServiceEvent<const std::string&, const AdError&> loadFailed;
  ServiceEvent<const std::string&, const AdInfo&> displayed;
  ServiceEvent<const std::string&, const AdError&, const AdInfo&> displayFailed;
  ServiceEvent<const std::string&, const AdInfo&> clicked;
  ServiceEvent<const std::string&, const AdInfo&> hidden;
  ServiceEvent<const std::string&, const AdInfo&> revenuePaid;
  ServiceEvent<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
  ServiceEvent<const std::string&, const AdInfo&> expanded;
  ServiceEvent<const std::string&, const AdInfo&> collapsed;
};

}  // namespace engine::services
