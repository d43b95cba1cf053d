#pragma once
// What the splash asks of the app-open ad. The app-open ad controller of ads/ implements it.

#include <functional>

namespace flingblade {

class AppOpenAds {
 public:
  virtual ~AppOpenAds() = default;

  // True while an app-open ad is on screen (a presentation that fails clears it without onClose).
  virtual bool IsShowingAd() const = 0;
  // Shows the ad when one is ready and nothing else is on screen; onClose runs when it closes.
  virtual bool ShowAOAAdIfAvailable(std::function<void()> onClose) = 0;
};

}  // namespace flingblade
