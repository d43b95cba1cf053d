/*
 * Runs a chain in which each step starts the next: Start reads the unit id and initialises the
 * service, the ready answer asks for a load, and the load's answer stores the ad that
 * ShowAOAAdIfAvailable presents. Closing or a failed presentation drops that ad and asks for
 * another, which keeps the chain going. A return to the app joins at the show step. isShowingAOAAd
 * is set from the show request until either ending and blocks a second show meanwhile.
 */
#include "ads/AppOpenAdController.h"

#include "ads/AdIdentifiers.h"
#include "ads/AdMediationController.h"
#include "ads/AdsSetup.h"
#include "flow/PreferenceKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/AppOpenAdService.h"

namespace flingblade {

namespace {

using engine::services::AdError;
using engine::services::AppOpenAd;
using engine::services::AppOpenAdService;

// Launches before which a return to the app shows no app-open ad.
constexpr int kLaunchesWithoutResumeAds = 2;

}  // namespace

void AppOpenAdController::Register() {
  engine::ComponentRegistry::Instance()
      .Register<AppOpenAdController>("AppOpenAdController")
      .Field("AOAEnable", &AppOpenAdController::AOAEnable);
}

void AppOpenAdController::Start() {
  if (Instance() != this) return;  // a duplicate, already on its way out
  // Must be read before Initialize, since the ready answer may go straight on to LoadAOA, which
  // sends this id.
  aoa_unit_id = AdIdentifiers::Load(AdsSetup::Current().SettingsFile()).appOpenService;
  AppOpenAdService* service = AppOpenAdService::Current();
  if (!service) {
    engine::Log::Error("App-open ads: no app-open ad service is installed; none will show");
    return;
  }
  engine::Log::Info("App-open ads: initialising the app-open ad service");
  service->Initialize([self = engine::Handle<AppOpenAdController>(this)] {
    AppOpenAdController* controller = self.Get();
    if (!controller) return;
    engine::Log::Info("App-open ads: the service is ready; app-open ads are {}",
                      controller->AOAEnable ? "enabled" : "disabled");
    controller->isInitialized_ = true;
    // The test switch never shows one, so none is asked for: a load refused on purpose is no
    // error to report.
    if (AdsSetup::Current().TestMode()) {
      engine::Log::Info("App-open ads: test mode, no app-open ad is loaded");
      return;
    }
    // The switch is read when the service answers, not when Start runs. If it is off then, this
    // path requests no ad.
    if (controller->AOAEnable) controller->LoadAOA();
  });
}

void AppOpenAdController::LoadAOA() {
  AppOpenAdService* service = AppOpenAdService::Current();
  if (!service) return;
  service->Load(aoa_unit_id, engine::services::ScreenOrientation::Portrait,
                [self = engine::Handle<AppOpenAdController>(this)](std::shared_ptr<AppOpenAd> ad,
                                                                   const AdError& error) {
                  AppOpenAdController* controller = self.Get();
                  if (!controller) return;
                  if (!ad) {
                    engine::Log::Error("Failed to load the AOA. (reason: {})", error.message);
                    return;
                  }
                  // Until this answer comes aoaAd stays as it was, so after a close or a failed
                  // presentation it is null and IsAOAAdAvailable answers false.
                  controller->aoaAd = std::move(ad);
                });
}

bool AppOpenAdController::ShowAOAAdIfAvailable(std::function<void()> onClose) {
  if (AdsSetup::Current().TestMode() || !IsAOAAdAvailable() || isShowingAOAAd || !AOAEnable) {
    return false;
  }
  if (const AdMediationController* ads = AdMediationController::Instance();
      ads && (ads->IsRewardShowing() || ads->IsInterShowing())) {
    return false;
  }
  // Stored only once nothing can refuse the show: a refused call must not replace the callback of
  // an ad that is still on screen.
  onAOADismissed = std::move(onClose);
  const engine::Handle<AppOpenAdController> self(this);
  // The handlers belong to this one ad object and are attached before Show, so an event raised
  // during that call already finds them.
  aoaAd->closed.Subscribe([self] {
    if (AppOpenAdController* controller = self.Get()) controller->OnClosed();
  });
  aoaAd->failedToPresent.Subscribe([self](const AdError& error) {
    if (AppOpenAdController* controller = self.Get()) controller->OnFailedToPresent(error);
  });
  aoaAd->presented.Subscribe([self] {
    if (AppOpenAdController* controller = self.Get()) {
      engine::Log::Info("Displayed app open ad");
      controller->isShowingAOAAd = true;
    }
  });
  aoaAd->impressionRecorded.Subscribe([] { engine::Log::Info("Recorded ad impression"); });
  aoaAd->paid.Subscribe([](const engine::services::AdValue& value) {
    engine::Log::Info("Received paid event. (currency: {}, value: {}", value.currencyCode,
                      value.valueMicros);
  });
  // Set before Show, not after: a failure reported from inside the call clears the flag, and
  // setting it afterwards would leave it stuck on.
  isShowingAOAAd = true;
  aoaAd->Show();
  return true;
}

// The service keeps the ad alive while it delivers the ad's events, so dropping it here is safe.
void AppOpenAdController::OnClosed() {
  engine::Log::Info("Closed app open ad");
  // The ad and the flag are cleared before the callback runs, so a callback that asks IsShowingAd
  // gets false.
  aoaAd.reset();
  isShowingAOAAd = false;
  LoadAOA();
  if (onAOADismissed) onAOADismissed();
}

void AppOpenAdController::OnFailedToPresent(const AdError& error) {
  engine::Log::Error("Failed to present the ad (reason: {})", error.message);
  aoaAd.reset();
  isShowingAOAAd = false;
  LoadAOA();
}

void AppOpenAdController::OnApplicationPause(bool paused) {
  appOpen = engine::PreferenceStore::GetInt(PreferenceKeys::AppOpenCount, 0);
  // With the limit at 2, a stored count of 2 shows nothing and 3 is the first that does. The empty
  // callback replaces the one from an earlier show, so closing this ad runs nothing more.
  if (appOpen > kLaunchesWithoutResumeAds && !paused) ShowAOAAdIfAvailable({});
}

}  // namespace flingblade
