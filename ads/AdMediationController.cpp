/*
 * Drives the ads by reacting to service events. Start reads the identifiers, subscribes and
 * initialises the SDK; the answer leads through OnSdkInitialized to LoadAds, which hooks up the
 * formats and requests the first ads. From then on a closed or failed ad asks for its successor,
 * so the show methods need only test for readiness. The showing flags tie the formats together: an
 * app-open ad holds back interstitials, and either full-screen format holds back app-open ads.
 * Without a service, service_ stays null and no ad is requested.
 */
#include "ads/AdMediationController.h"

#include <algorithm>
#include <utility>

#include "ads/AdRevenueReport.h"
#include "ads/AdsSetup.h"
#include "ads/AnalyticsController.h"
#include "ads/AttributionController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace flingblade {

namespace {

using engine::services::AdError;
using engine::services::AdFormat;
using engine::services::AdInfo;
using engine::services::AdMediation;
using engine::services::AdReward;

constexpr int kMaximumRetryExponent = 6;
constexpr float kBannerWidthDp = 320.0f;
constexpr glm::vec4 kBannerBackground{1.0f, 1.0f, 1.0f, 1.0f};

bool TestMode() {
  return AdsSetup::Current().TestMode();
}

}  // namespace

void AdMediationController::Register() {
  engine::ComponentRegistry::Instance()
      .Register<AdMediationController>("AdMediationController")
      .Field("UseAOA", &AdMediationController::UseAOA)
      .Field("TimeShowAds", &AdMediationController::TimeShowAds)
      .Field("adHiddenDelay", &AdMediationController::adHiddenDelay);
}

// The clamp also keeps the shift within the range of int. Callers raise the counter first, so one
// failure waits 2 s, three wait 8 s, and six or more wait 64 s.
float AdMediationController::RetryDelay(int failedLoads) {
  return static_cast<float>(1 << std::clamp(failedLoads, 0, kMaximumRetryExponent));
}

// Stores an undo step for each subscription, which OnDestroy runs. The step holds the event by
// reference, so the event must still exist at that time; OnDestroy compares the services for this
// reason.
template <class Event, class Handler>
void AdMediationController::Subscribe(Event& event, Handler handler) {
  const engine::services::SubscriptionId id = event.Subscribe(std::move(handler));
  unsubscribers_.push_back([&event, id] { event.Unsubscribe(id); });
}

void AdMediationController::Start() {
  if (Instance() != this) return;  // a duplicate, already on its way out
  const AdIdentifiers ids = AdIdentifiers::Load(AdsSetup::Current().SettingsFile());
  sdkKey = ids.sdkKey;
  adUnitIdBanner = ids.banner;
  adUnitIdInter = ids.interstitial;
  adUnitIdReward = ids.rewarded;
  adUnitIdMREC = ids.mrec;
  adUnitIdAOA = ids.appOpen;

  if (!AnalyticsController::Instance() || !AttributionController::Instance()) {
    engine::Log::Warning(
        "Ads: the persistent root lacks an AnalyticsController or an "
        "AttributionController; their ad events are dropped");
  }
  service_ = AdMediation::Current();
  if (!service_) {
    engine::Log::Error("Ads: no ad mediation service is installed; no ad will show this run");
    return;
  }
  // These subscriptions and the one to sdkInitialized stand before Initialize, so an answer that
  // arrives during that call finds its handler. The country code is read at payment time, not
  // here, where the SDK is not yet initialised.
  for (AdFormat format :
       {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::MRec}) {
    Subscribe(service_->Events(format).revenuePaid, [this](const std::string&, const AdInfo& ad) {
      ReportAdRevenue(ad, service_->Configuration().countryCode);
    });
  }
  Subscribe(service_->sdkInitialized,
            [this](const engine::services::AdSdkConfiguration&) { OnSdkInitialized(); });
  service_->SetSdkKey(sdkKey);
  service_->Initialize();
}

void AdMediationController::OnDestroy() {
  Singleton::OnDestroy();
  // A test may have put another service in place meanwhile; this one's events are then gone.
  if (service_ && AdMediation::Current() == service_) {
    for (const auto& unsubscribe : unsubscribers_) unsubscribe();
  }
  unsubscribers_.clear();
  service_ = nullptr;
}

void AdMediationController::OnSdkInitialized() {
  // In test mode the ad views are not created either, so viewsCreated_ stays false and ShowView
  // and HideView do nothing.
  if (!TestMode()) LoadAds();
  auto& appOpen = service_->Events(AdFormat::AppOpen);
  Subscribe(appOpen.hidden, [this](const std::string&, const AdInfo&) {
    Load(AdFormat::AppOpen);
    // The callback runs while isShowingAOA is still true, so a ShowInter or ShowAOA called from it
    // returns without showing an ad.
    if (onAOADismissed) onAOADismissed();
    isShowingAOA = false;
  });
  // Without this an app-open ad that never came on screen would block every interstitial.
  Subscribe(appOpen.displayFailed, [this](const std::string&, const AdError&, const AdInfo&) {
    Load(AdFormat::AppOpen);
    isShowingAOA = false;
  });
}

void AdMediationController::LoadAds() {
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  InitializeMRecAds();
  // Set before the calls below because ShowView does nothing while it is false. They replay a
  // request made while the SDK was still starting.
  viewsCreated_ = true;
  if (bannerWanted_) ShowView(AdFormat::Banner);
  if (mrecWanted_) ShowView(AdFormat::MRec);
  if (UseAOA) Load(AdFormat::AppOpen);
}

// Subscribes before the first Load, so its outcome already finds a handler. Success resets the
// failure counter; failure raises it and schedules another Load. Closing and a failed display both
// load the next ad.
void AdMediationController::InitializeInterstitialAds() {
  if (!service_) return;
  auto& events = service_->Events(AdFormat::Interstitial);
  Subscribe(events.loaded, [this](const std::string&, const AdInfo& ad) {
    AttributionEvent("af_inters_successfullyloaded");
    AnalyticsEvent("ad_inter_load", "placement", ad.placement);
    retryAttemptInter = 0;
  });
  Subscribe(events.loadFailed, [this](const std::string&, const AdError& error) {
    ++retryAttemptInter;
    AnalyticsEvent("ad_inter_fail", "placement", error.message);
    StartSequence(LoadAfter(AdFormat::Interstitial, RetryDelay(retryAttemptInter)));
  });
  Subscribe(events.displayed, [this](const std::string&, const AdInfo& ad) {
    AttributionEvent("af_inters_displayed");
    AnalyticsEvent("ad_inter_show", "placement", ad.placement);
    // ShowInter sets this flag too, through MarkShowing; setting it here counts no show, so
    // interShows_ grows by one per Show call.
    isInterShowing = true;
  });
  Subscribe(events.displayFailed, [this](const std::string&, const AdError&, const AdInfo&) {
    Load(AdFormat::Interstitial);
    // Cleared at once, without the delay used after closing, because no ad came on screen.
    isInterShowing = false;
  });
  Subscribe(events.clicked, [this](const std::string&, const AdInfo& ad) {
    AnalyticsEvent("ad_inter_click", "placement", ad.placement);
  });
  Subscribe(events.hidden, [this](const std::string&, const AdInfo&) {
    Load(AdFormat::Interstitial);
    StartSequence(ClearShowingAfterDelay(AdFormat::Interstitial, interShows_));
  });
  Load(AdFormat::Interstitial);
}

void AdMediationController::InitializeRewardedAds() {
  if (!service_) return;
  auto& events = service_->Events(AdFormat::Rewarded);
  Subscribe(events.loaded, [this](const std::string&, const AdInfo&) {
    AttributionEvent("af_rewarded_successfullyloaded");
    retryAttemptReward = 0;
  });
  Subscribe(events.loadFailed, [this](const std::string&, const AdError& error) {
    ++retryAttemptReward;
    AnalyticsEvent("ad_reward_failed", "errormsg", error.message);
    StartSequence(LoadAfter(AdFormat::Rewarded, RetryDelay(retryAttemptReward)));
  });
  Subscribe(events.displayed, [this](const std::string&, const AdInfo& ad) {
    AttributionEvent("af_rewarded_displayed");
    AnalyticsEvent("ad_reward_show", "placement", ad.placement);
    isRewardShowing = true;
  });
  Subscribe(events.displayFailed, [this](const std::string&, const AdError&, const AdInfo&) {
    Load(AdFormat::Rewarded);
    isRewardShowing = false;
  });
  Subscribe(events.clicked, [this](const std::string&, const AdInfo& ad) {
    AnalyticsEvent("ad_reward_click", "placement", ad.placement);
  });
  Subscribe(events.hidden, [this](const std::string&, const AdInfo&) {
    Load(AdFormat::Rewarded);
    StartSequence(ClearShowingAfterDelay(AdFormat::Rewarded, rewardShows_));
  });
  // onRewarded stays set after it ran; the next rewarded ad that shows replaces it.
  Subscribe(events.rewardReceived, [this](const std::string&, const AdReward&, const AdInfo& ad) {
    // The reward hangs on this event and not on hidden, so an ad closed before its reward grants
    // nothing.
    if (onRewarded) onRewarded();
    AnalyticsEvent("ad_reward_complete", "placement", ad.placement);
  });
  Load(AdFormat::Rewarded);
}

void AdMediationController::InitializeBannerAds() {
  if (!service_) return;
  service_->CreateAdView(AdFormat::Banner, adUnitIdBanner,
                         engine::services::AdViewPosition::BottomCenter);
  service_->SetBannerWidth(adUnitIdBanner, kBannerWidthDp);
  service_->SetBannerExtraParameter(adUnitIdBanner, "adaptive_banner", "false");
  service_->SetBannerBackgroundColour(adUnitIdBanner, kBannerBackground);
}

void AdMediationController::InitializeMRecAds() {
  if (!service_) return;
  service_->CreateAdView(AdFormat::MRec, adUnitIdMREC,
                         engine::services::AdViewPosition::BottomCenter);
  auto& events = service_->Events(AdFormat::MRec);
  Subscribe(events.loaded, [this](const std::string&, const AdInfo& ad) {
    AttributionEvent("af_mrec_successfullyloaded");
    AnalyticsEvent("ad_mrec_load", "placement", ad.placement);
  });
  Subscribe(events.expanded, [this](const std::string&, const AdInfo& ad) {
    AttributionEvent("af_mrec_displayed");
    AnalyticsEvent("ad_mrec_show", "placement", ad.placement);
  });
}

// Lets a request through when the interval has passed or when it is the second one. With 20 s and
// requests at 5 s and 8 s, the first finds 5 - 0 < 20 and is held back, while the second has count
// 2 and passes. Setting the count to 3 ends that exception, also when the first request passed on
// time alone. A request during an app-open ad is not counted.
void AdMediationController::ShowInter() {
  if (isShowingAOA) return;
  ++interShowTime;
  const double now = engine::Time::GameTime();
  if (now - lastTimeShowAd >= TimeShowAds || interShowTime == 2) {
    interShowTime = 3;
    AttributionEvent("af_inters_ferncroft");
    if (service_ && service_->IsReady(AdFormat::Interstitial, adUnitIdInter)) {
      // Moves only when an ad is really shown, so a request that finds no ad ready does not
      // restart the interval.
      lastTimeShowAd = now;
      service_->Show(AdFormat::Interstitial, adUnitIdInter);
      MarkShowing(AdFormat::Interstitial);
    } else {
      Load(AdFormat::Interstitial);
    }
  }
  // Runs whether or not an interstitial was shown, and clears mrecWanted_ too, so an MREC request
  // still waiting for its view is cancelled.
  HideMREC();
}

void AdMediationController::ShowRewarded(std::function<void()> onReward) {
  AttributionEvent("af_rewarded_ferncroft");
  if (!IsRewardReady()) return;  // no load either: the rewarded ad reloads on its own
  // Stored before Show, so the reward handler finds this callback. A call without a ready ad has
  // already returned and leaves the earlier callback in place.
  onRewarded = std::move(onReward);
  service_->Show(AdFormat::Rewarded, adUnitIdReward);
  MarkShowing(AdFormat::Rewarded);
}

bool AdMediationController::IsRewardReady() const {
  return service_ && service_->IsReady(AdFormat::Rewarded, adUnitIdReward);
}

// Both views sit at the bottom centre, so this method and ShowMREC each hide the other view first.
// That also keeps at most one of the two wanted flags set.
void AdMediationController::ShowBanner() {
  HideMREC();
  bannerWanted_ = true;
  ShowView(AdFormat::Banner);
}

void AdMediationController::HideBanner() {
  bannerWanted_ = false;
  HideView(AdFormat::Banner);
}

void AdMediationController::ShowMREC() {
  HideBanner();
  AttributionEvent("af_mrec_ferncroft");
  mrecWanted_ = true;
  ShowView(AdFormat::MRec);
}

void AdMediationController::HideMREC() {
  mrecWanted_ = false;
  HideView(AdFormat::MRec);
}

// Tests every condition before it changes state, so a refused call keeps the earlier
// onAOADismissed and drops onClose without running it.
bool AdMediationController::ShowAOA(std::function<void()> onClose) {
  if (TestMode() || !service_ || !service_->IsReady(AdFormat::AppOpen, adUnitIdAOA) ||
      isShowingAOA || !UseAOA || isRewardShowing || isInterShowing) {
    return false;
  }
  service_->Show(AdFormat::AppOpen, adUnitIdAOA);
  onAOADismissed = std::move(onClose);
  isShowingAOA = true;
  return true;
}

void AdMediationController::OnApplicationPause(bool paused) {
  if (!paused && UseAOA) ShowAOA({});
}

void AdMediationController::Load(AdFormat format) {
  if (service_) service_->Load(format, AdUnit(format));
}

engine::Sequence AdMediationController::LoadAfter(AdFormat format, float seconds) {
  co_await engine::WaitSeconds{seconds};
  Load(format);
}

// Say the first ad closes at count 1 and the wait starts. If another Show raises interShows_ to 2
// within the 3 s, 1 no longer matches and the flag stays set; the second ad's own closing starts
// the wait that clears it.
engine::Sequence AdMediationController::ClearShowingAfterDelay(AdFormat format,
                                                               unsigned showsAtClose) {
  co_await engine::WaitSeconds{adHiddenDelay};
  const unsigned shows = format == AdFormat::Interstitial ? interShows_ : rewardShows_;
  if (shows == showsAtClose) ClearShowing(format);
}

void AdMediationController::MarkShowing(AdFormat format) {
  if (format == AdFormat::Interstitial) {
    isInterShowing = true;
    ++interShows_;
  } else {
    isRewardShowing = true;
    ++rewardShows_;
  }
}

void AdMediationController::ClearShowing(AdFormat format) {
  (format == AdFormat::Interstitial ? isInterShowing : isRewardShowing) = false;
}

void AdMediationController::ShowView(AdFormat format) {
  if (service_ && viewsCreated_) service_->ShowAdView(format, AdUnit(format));
}

void AdMediationController::HideView(AdFormat format) {
  if (service_ && viewsCreated_) service_->HideAdView(format, AdUnit(format));
}

const std::string& AdMediationController::AdUnit(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner:
      return adUnitIdBanner;
    case AdFormat::MRec:
      return adUnitIdMREC;
    case AdFormat::Interstitial:
      return adUnitIdInter;
    case AdFormat::Rewarded:
      return adUnitIdReward;
    case AdFormat::AppOpen:
      break;
  }
  return adUnitIdAOA;
}

// The controller is looked up for each event, so events are dropped quietly while none exists.
void AdMediationController::AnalyticsEvent(const std::string& name, const std::string& param,
                                           const std::string& value) {
  if (AnalyticsController* analytics = AnalyticsController::Instance()) {
    analytics->LogCustomEvent(name, param, value);
  }
}

void AdMediationController::AttributionEvent(const std::string& name) {
  if (AttributionController* attribution = AttributionController::Instance()) {
    attribution->LogEvent(name);
  }
}

}  // namespace flingblade
