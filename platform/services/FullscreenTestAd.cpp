/*
 * Keeps the countdown of one ad and judges touches against it. Advance is what moves the
 * countdown, while Tap and Hint only read the state it left, so a touch is judged by the frames
 * advanced before it.
 */
#include "platform/services/FullscreenTestAd.h"

#include <algorithm>
#include <cmath>

#include "platform/services/AdLayout.h"

namespace engine::services {

FullscreenTestAd::FullscreenTestAd(AdFormat format, std::string networkName, double seconds,
                                   Listener listener)
    : format_(format),
      networkName_(std::move(networkName)),
      seconds_(seconds),
      listener_(std::move(listener)) {}

FullscreenTestAd::Happening FullscreenTestAd::Advance(double realSeconds) {
  if (watched_) return Happening::None;
  elapsed_ += realSeconds;
  // The tolerance absorbs rounding in the summed frame times: ten steps of 0.1 add up to slightly
  // less than 1.0 and still end a one-second countdown.
  if (elapsed_ + 1e-9 < seconds_) return Happening::None;
  watched_ = true;
  return Happening::Watched;
}

FullscreenTestAd::Happening FullscreenTestAd::Tap(glm::vec2 screenPosition,
                                                  glm::ivec2 screen) const {
  if (AdLayout::CloseButton(screen).Contains(screenPosition)) {
    // A touch on the button before closing is allowed is swallowed, not counted as a click.
    return CanClose() ? Happening::Close : Happening::None;
  }
  if (watched_ && AdLayout::HintCaption(Hint(), screen).area.Contains(screenPosition)) {
    return Happening::Close;
  }
  return Happening::Click;
}

std::string FullscreenTestAd::Hint() const {
  // Rounded up, so 0.2 seconds left still shows as 1.
  const int seconds = static_cast<int>(std::ceil(Remaining()));
  if (format_ == AdFormat::Rewarded) {
    return watched_ ? "REWARD EARNED - CLOSE" : "REWARD IN " + std::to_string(seconds);
  }
  return watched_ ? "CLOSE" : std::to_string(seconds);
}

double FullscreenTestAd::Remaining() const {
  return std::max(0.0, seconds_ - elapsed_);
}

}  // namespace engine::services
