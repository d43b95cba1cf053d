#pragma once
// What GlobalController's ad facade asks of the ad mediation: it applies NoAds and the test
// switch first, then calls these. The ad mediation controller of ads/ implements it.

#include <functional>

namespace flingblade {

class AdPlacements {
 public:
  virtual ~AdPlacements() = default;

  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowMREC() = 0;
  virtual void ShowInter() = 0;
  // onReward runs only when the video was watched to the end.
  virtual void ShowRewarded(std::function<void()> onReward) = 0;
  // True while a full-screen ad covers the game.
  virtual bool IsShowingFullscreenAds() const = 0;
};

}  // namespace flingblade
