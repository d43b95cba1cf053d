/*
 * Makes the four controllers known twice: to the component registry, and to flow, which asks for
 * them through its own interfaces. Each lambda looks the singleton up when it is called, so
 * registering works before any controller exists.
 */
#include "ads/AdsRegistration.h"

#include "ads/AdMediationController.h"
#include "ads/AnalyticsController.h"
#include "ads/AppOpenAdController.h"
#include "ads/AttributionController.h"
#include "flow/Implementation.h"

namespace flingblade {

void RegisterAdsTypes() {
  AdMediationController::Register();
  AppOpenAdController::Register();
  AnalyticsController::Register();
  AttributionController::Register();
  // Where flow finds what it asks of the ads, analytics and attribution.
  Implementation<AdPlacements>::Install(
      []() -> AdPlacements* { return AdMediationController::Instance(); });
  Implementation<AppOpenAds>::Install(
      []() -> AppOpenAds* { return AppOpenAdController::Instance(); });
  Implementation<LevelAnalytics>::Install(
      []() -> LevelAnalytics* { return AnalyticsController::Instance(); });
  Implementation<LevelAttribution>::Install(
      []() -> LevelAttribution* { return AttributionController::Instance(); });
}

}  // namespace flingblade
