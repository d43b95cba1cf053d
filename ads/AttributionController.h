#pragma once
// The game's one call per attribution event. Every event carries "af_currency" = "USD", also those
// that are not about money. Ad-revenue records go to the service from the ad flow's revenue
// report; this controller only starts the service's ad-revenue module, which must run before the
// first paid impression or the service drops the record.

#include <string>

#include "flow/LevelAttribution.h"
#include "flow/Singleton.h"

namespace flingblade {

class AttributionController : public Singleton<AttributionController>, public LevelAttribution {
 public:
  static void Register();

  void Start() override;

  void LogEvent(const std::string& eventName);
  void LogCustomEvent(const std::string& eventName, const std::string& paramName,
                      const std::string& value) override;
};

}  // namespace flingblade
