#pragma once
// All advertising through the ad mediation service: banner and MREC at the bottom centre,
// interstitials under a minimum interval of game time, rewarded videos with a reward callback and
// optional app-open ads on returning to the app. The game reaches it only through the facade of
// GlobalController, which applies NoAds and the test switch first.
//
// Every service callback arrives on the main thread. Retries and the hidden delay are timed
// sequences of this component in game time, so they nearly stop in the game's slow motion and die
// with the component. The component unsubscribes from the service when it goes: the service
// outlives the scenes.

#include <functional>
#include <string>
#include <vector>

#include "ads/AdIdentifiers.h"
#include "flow/AdPlacements.h"
#include "flow/Singleton.h"
#include "platform/services/AdMediation.h"

namespace flingblade {

class AdMediationController : public Singleton<AdMediationController>, public AdPlacements {
 public:
  static void Register();

  // App-open ads through this service are used (scene).
  bool UseAOA = false;
  // Minimum game-time seconds between two interstitials; the remote setting overwrites it.
  float TimeShowAds = 20.0f;
  // An app-open ad of this service is on screen.
  bool isShowingAOA = false;

  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void ShowInter() override;
  // onReward runs when the player has watched the ad to its reward, never otherwise.
  void ShowRewarded(std::function<void()> onReward) override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowMREC() override;
  void HideMREC();
  bool IsRewardReady() const;
  bool IsShowingFullscreenAds() const override { return isRewardShowing || isInterShowing; }
  // Counted as showing from the show call until adHiddenDelay game seconds after the ad closed.
  bool IsInterShowing() const { return isInterShowing; }
  bool IsRewardShowing() const { return isRewardShowing; }
  // False, doing nothing, in test mode, without a loaded app-open ad, while one of this service
  // or a full-screen ad is showing, or without UseAOA.
  bool ShowAOA(std::function<void()> onClose);

  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeMRecAds();

 private:
  using AdFormat = engine::services::AdFormat;
  using AdInfo = engine::services::AdInfo;

  // The retry wait after the given count of consecutive failed loads: 2^count, at most 2^6.
  static float RetryDelay(int failedLoads);

  void LoadAds();
  void OnSdkInitialized();
  void Load(AdFormat format);
  engine::Sequence LoadAfter(AdFormat format, float seconds);
  // Clears the showing flag of the format adHiddenDelay game seconds after the ad closed, unless
  // an ad of the format was shown again meanwhile.
  engine::Sequence ClearShowingAfterDelay(AdFormat format, unsigned showsAtClose);
  void MarkShowing(AdFormat format);
  void ClearShowing(AdFormat format);
  void ShowView(AdFormat format);
  void HideView(AdFormat format);
  const std::string& AdUnit(AdFormat format) const;

  template <class Event, class Handler>
  void Subscribe(Event& event, Handler handler);

  void AnalyticsEvent(const std::string& name, const std::string& param, const std::string& value);
  void AttributionEvent(const std::string& name);

  // From the ads.json settings file, never from the scene, never into the log.
  std::string sdkKey;
  std::string adUnitIdBanner;
  std::string adUnitIdInter;
  std::string adUnitIdReward;
  std::string adUnitIdMREC;
  std::string adUnitIdAOA;

  int interShowTime = 0;
  int retryAttemptInter = 0;
  int retryAttemptReward = 0;
  std::function<void()> onRewarded;
  double lastTimeShowAd = 0.0;  // game time of the last interstitial shown
  std::function<void()> onAOADismissed;
  float adHiddenDelay = 3.0f;
  bool isInterShowing = false;
  bool isRewardShowing = false;

  // The service this component subscribed to, and how to undo each subscription.
  engine::services::AdMediation* service_ = nullptr;
  std::vector<std::function<void()>> unsubscribers_;
  // The ad views exist once LoadAds has created them; a show before that waits for it.
  bool viewsCreated_ = false;
  bool bannerWanted_ = false;
  bool mrecWanted_ = false;
  // Shows per full-screen format, so a hidden delay does not clear the flag of a newer ad.
  unsigned interShows_ = 0;
  unsigned rewardShows_ = 0;
};

}  // namespace flingblade
