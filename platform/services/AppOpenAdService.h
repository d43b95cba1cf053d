#pragma once
// The app-open ad service, separate from the ad mediation service: it hands out loaded ad objects
// that the caller keeps and shows. Completions run on the main thread at a later frame.

#include <functional>
#include <memory>
#include <string>

#include "platform/services/AppOpenAd.h"
#include "platform/services/ServiceAccessor.h"

namespace engine::services {

enum class ScreenOrientation { Portrait, Landscape };

class AppOpenAdService : public ServiceAccessor<AppOpenAdService> {
 public:
  // Exactly one of the two: an ad, or (with a null ad) the error.
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError& error)>;

  virtual ~AppOpenAdService() = default;

  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void Load(const std::string& adUnit, ScreenOrientation orientation,
                    LoadCallback onComplete) = 0;
};

}  // namespace engine::services
