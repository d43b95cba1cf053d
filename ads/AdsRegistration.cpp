#include "ads/AdsRegistration.h"

#include "ads/AdMediationController.h"
#include "ads/AnalyticsController.h"
#include "ads/AppOpenAdController.h"
#include "ads/AttributionController.h"

namespace flingblade {

void RegisterAdsTypes() {
  AdMediationController::Register();
  AppOpenAdController::Register();
  AnalyticsController::Register();
  AttributionController::Register();
}

}  // namespace flingblade
