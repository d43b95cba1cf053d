#pragma once
// The report of one paid impression of any ad format: the analytics events "ad_impression" and
// "ad_impression_abi" with seven parameters, then an ad-revenue record to the attribution service
// whose "value" is the revenue written with the device culture's decimal separator. Main thread:
// the culture is read here.

#include <string>

#include "platform/services/AdTypes.h"

namespace flingblade {

// The fixed texts that name the ad mediation service and its vendor in the reports. They name the
// desktop sandbox; a phone build names its SDK here.
inline constexpr const char* kAdMediationPlatform = "SandboxMediation";
inline constexpr const char* kAdMediationVendor = "SandboxAds";

void ReportAdRevenue(const engine::services::AdInfo& ad, const std::string& countryCode);

}  // namespace flingblade
