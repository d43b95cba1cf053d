/*
 * Reports one paid ad to two services that do not depend on each other: if one is not installed,
 * the other still gets its report. Analytics receives the same parameter list under two event
 * names. Attribution receives a record that holds the revenue twice, once as it came and once as
 * text in its extra fields.
 */
#include "ads/AdRevenueReport.h"

#include <vector>

#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/Culture.h"

namespace flingblade {

namespace {

constexpr const char* kCurrency = "USD";

}  // namespace

void ReportAdRevenue(const engine::services::AdInfo& ad, const std::string& countryCode) {
  using engine::services::AnalyticsParameter;
  const std::string format = engine::services::AdFormatName(ad.format);
  if (engine::services::Analytics* analytics = engine::services::Analytics::Current()) {
    const std::vector<AnalyticsParameter> parameters = {
        {"ad_platform", std::string(kAdMediationPlatform)},
        {"ad_source", ad.networkName},
        {"ad_unit_name", ad.adUnitIdentifier},
        {"ad_format", format},
        {"currency", std::string(kCurrency)},
        {"country", countryCode},
        {"value", ad.revenue},
    };
    analytics->LogEvent("ad_impression", parameters);
    analytics->LogEvent("ad_impression_abi", parameters);
  }
  if (engine::services::Attribution* attribution = engine::services::Attribution::Current()) {
    engine::services::AdRevenueRecord record;
    record.networkName = ad.networkName;
    record.mediationNetwork = kAdMediationPlatform;
    record.revenue = ad.revenue;
    record.currency = kCurrency;
    // The placement goes to attribution alone, while the country code goes to analytics alone.
    record.extra = {
        {"ad_platform", kAdMediationVendor},
        {"ad_source", ad.networkName},
        {"ad_unit_name", ad.adUnitIdentifier},
        {"ad_format", format},
        {"placement", ad.placement},
        {"value", engine::services::Culture::Current().NumberText(ad.revenue)},
        {"currency", kCurrency},
    };
    attribution->LogAdRevenue(record);
  }
}

}  // namespace flingblade
