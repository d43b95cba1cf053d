#pragma once
// One full-screen test ad on screen: a countdown of real seconds (the ad plays at its own pace
// whatever the game's time scale). A rewarded ad is watched when its countdown ends and may be
// closed at any time, early for no reward; an interstitial can be closed once its countdown has
// ended; an app-open ad at any time. Only the player closes it, in a window and headless alike,
// so a recorded play replays the same: on the close button, or on the "CLOSE" caption that
// replaces the countdown once it has run out.

#include <functional>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/services/AdTypes.h"

namespace engine::services {

class FullscreenTestAd {
 public:
  // Called by the network, never from inside this class, so a handler may show the next ad.
  struct Listener {
    std::function<void()> presented;  // the first frame on screen, before any touch on it
    std::function<void()> clicked;
    std::function<void()> watched;  // the countdown reached its end
    std::function<void()> closed;
  };

  enum class Happening { None, Watched, Close, Click };

  FullscreenTestAd(AdFormat format, std::string networkName, double seconds, Listener listener);

  // Watched in the frame the countdown ends, otherwise None.
  Happening Advance(double realSeconds);
  // A finished touch at a screen position: Close on the close button when closing is allowed or
  // on the "CLOSE" caption, Click anywhere else on the ad.
  Happening Tap(glm::vec2 screenPosition, glm::ivec2 screen) const;
  // The line under the network's name: the countdown, then what closing does now.
  std::string Hint() const;

  // True once; the network calls presented then.
  bool TakeFirstFrame() { return !std::exchange(presented_, true); }

  AdFormat Format() const { return format_; }
  const std::string& NetworkName() const { return networkName_; }
  bool Watched() const { return watched_; }
  bool CanClose() const { return format_ != AdFormat::Interstitial || watched_; }
  double Remaining() const;
  Listener& Listeners() { return listener_; }

 private:
  AdFormat format_;
  std::string networkName_;
  double seconds_;
  Listener listener_;
  double elapsed_ = 0;
  bool watched_ = false;
  bool presented_ = false;
};

}  // namespace engine::services
