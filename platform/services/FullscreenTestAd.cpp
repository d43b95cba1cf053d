#include "platform/services/FullscreenTestAd.h"

#include <algorithm>

#include "platform/services/AdLayout.h"

namespace engine::services {

FullscreenTestAd::FullscreenTestAd(AdFormat format, std::string networkName, double seconds,
                                   bool closesItself, Listener listener)
    : format_(format),
      networkName_(std::move(networkName)),
      seconds_(seconds),
      closesItself_(closesItself),
      listener_(std::move(listener)) {}

FullscreenTestAd::Happening FullscreenTestAd::Advance(double realSeconds) {
  if (watched_) return closesItself_ ? Happening::Close : Happening::None;
  elapsed_ += realSeconds;
  if (elapsed_ + 1e-9 < seconds_) return Happening::None;
  watched_ = true;
  return Happening::Watched;
}

FullscreenTestAd::Happening FullscreenTestAd::Tap(glm::vec2 screenPosition,
                                                  glm::ivec2 screen) const {
  if (AdLayout::CloseButton(screen).Contains(screenPosition)) {
    return CanClose() ? Happening::Close : Happening::None;
  }
  return Happening::Click;
}

double FullscreenTestAd::Remaining() const {
  return std::max(0.0, seconds_ - elapsed_);
}

}  // namespace engine::services
