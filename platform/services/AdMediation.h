#pragma once
// The ad mediation service: banner, MREC, interstitial, rewarded and app-open ads.
//
// Every callback runs on the main thread, at the start of a later frame than the call that caused
// it (never inside the call), so a handler may call back into the service freely. A full-screen
// ad is on screen from its displayed callback to its hidden callback; only one is at a time.

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/services/AdTypes.h"
#include "platform/services/ServiceAccessor.h"
#include "platform/services/ServiceEvent.h"

namespace engine::services {

class AdMediation : public ServiceAccessor<AdMediation> {
 public:
  virtual ~AdMediation() = default;

  // The key is held in memory only.
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  // sdkInitialized fires once the service is ready; loads before that fail.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual AdSdkConfiguration Configuration() const = 0;

  // Full-screen formats (interstitial, rewarded, app-open). A load while one is under way or an
  // ad is ready does nothing; a show without a ready ad fails through displayFailed.
  virtual void Load(AdFormat format, const std::string& adUnit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& adUnit) const = 0;
  virtual void Show(AdFormat format, const std::string& adUnit,
                    const std::string& placement = {}) = 0;

  // Ad views (banner, MREC): created hidden, they load at once and keep refreshing while shown.
  virtual void CreateAdView(AdFormat format, const std::string& adUnit,
                            AdViewPosition position) = 0;
  virtual void ShowAdView(AdFormat format, const std::string& adUnit) = 0;
  virtual void HideAdView(AdFormat format, const std::string& adUnit) = 0;
  virtual void SetBannerWidth(const std::string& adUnit, float widthDp) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                       const std::string& value) = 0;
  virtual void SetBannerBackgroundColour(const std::string& adUnit, glm::vec4 colour) = 0;

  ServiceEvent<const AdSdkConfiguration&> sdkInitialized;
  AdFormatEvents& Events(AdFormat format) { return events_[static_cast<size_t>(format)]; }

 private:
  std::array<AdFormatEvents, 5> events_;
};

}  // namespace engine::services
