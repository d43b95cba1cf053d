#pragma once
// App-open ads of the separate app-open ad service: one at the splash while the game loads, and
// one on every return to the app from the third launch on. It keeps one loaded ad ready, reloads
// after every close or failed presentation (a failed load is not retried), and refuses to show
// while an interstitial or rewarded ad of the ad mediation flow counts as showing.
//
// The splash asks ShowAOAAdIfAvailable every frame until it returns true, and then waits while
// isShowingAOAAd is set: a presentation that fails clears the flag without calling onClose.
//
// The service's completions and the ad's events may come after this component is gone, so they
// hold a handle to it, never the pointer.

#include <functional>
#include <memory>
#include <string>

#include "flow/AppOpenAds.h"
#include "flow/Singleton.h"
#include "platform/services/AppOpenAd.h"

namespace flingblade {

class AppOpenAdController : public Singleton<AppOpenAdController>, public AppOpenAds {
 public:
  static void Register();

  // App-open ads are enabled (scene).
  bool AOAEnable = false;
  // An app-open ad is on screen.
  bool isShowingAOAAd = false;

  void Start() override;
  void OnApplicationPause(bool paused) override;

  bool IsInitialized() const { return isInitialized_; }
  bool IsAOAAdAvailable() const { return aoaAd && aoaAd->IsReady(); }

  void LoadAOA();
  // True when the ad is being shown; onClose runs when the player closes it (not when it fails to
  // present).
  bool ShowAOAAdIfAvailable(std::function<void()> onClose) override;
  bool IsShowingAd() const override { return isShowingAOAAd; }

 private:
  void OnClosed();
  void OnFailedToPresent(const engine::services::AdError& error);

  // From the ads.json settings file, never from the scene, never into the log.
  std::string aoa_unit_id;
  std::shared_ptr<engine::services::AppOpenAd> aoaAd;
  bool isInitialized_ = false;
  int appOpen = 0;
  std::function<void()> onAOADismissed;
};

}  // namespace flingblade
