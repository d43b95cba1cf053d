#pragma once
// The persistent root's controller: the facade through which the game asks for advertisements,
// the rating flow and the social operations, and the scene's test switch. The process-wide state
// that outlives it is GameState.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"

namespace flingblade {

// Carries one int to whoever listens (the social operations report which one ran).
struct MissionSuccessEvent {
  std::function<void(int)> listener;
  void Invoke(int value) const {
    if (listener) listener(value);
  }
};

class GlobalController : public engine::Component, public engine::SingleInstance<GlobalController> {
 public:
  // The test switch, set by the scene (or the --testing option).
  bool ForTesting = false;
  // The live controller's test switch; off while there is none.
  static bool TestSwitchOn();

  // Width over height of the screen, and the visible stage size in world units.
  static float ScreenRatio();
  static glm::vec2 ScreenSize();

  // Back to a fresh process: GameState's values before any load and no registered instance (tests
  // start each case from here).
  static void ResetState();

  void Awake() override;
  void Start() override;

  // The ad facade. All but HideBanner are dropped with NoAds or in test mode; rewarded videos are
  // never dropped, and in test mode reward at once.
  void ShowBanner();
  void HideBanner();
  void ShowMREC();
  void ShowInterstitial();
  void ShowRewardedVideo(std::function<void()> callback);

  void RateGame();
  void ShowLeaderboard();
  static void LikePageInstagram(const MissionSuccessEvent* e);
  static void FollowTwitter(const MissionSuccessEvent* e);
  static void SubscribeYoutube(const MissionSuccessEvent* e);
  static void LikePageFacebook(const MissionSuccessEvent* e);
  void ShareScore(const MissionSuccessEvent*) {}
  void MoreGames() {}
  void PurchaseNoAds(const MissionSuccessEvent*) {}
  void RestorePurchase(const MissionSuccessEvent*) {}

 private:
  bool AdsDropped() const;
};

}  // namespace flingblade
