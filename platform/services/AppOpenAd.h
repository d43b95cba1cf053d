#pragma once
// One loaded app-open ad of the app-open ad service. It shows once; its events run on the main
// thread at the start of a later frame than the call that caused them.

#include <cstdint>
#include <string>

#include "platform/services/AdTypes.h"
#include "platform/services/ServiceEvent.h"

namespace engine::services {

struct AdValue {
  std::int64_t valueMicros = 0;  // millionths of the currency unit
  std::string currencyCode;
};

class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;

  // True until the ad has been shown once.
  virtual bool IsReady() const = 0;
  // presented, impressionRecorded and paid follow, then closed when the player closes it; or
  // failedToPresent alone.
  virtual void Show() = 0;

  ServiceEvent<> closed;
  ServiceEvent<const AdError&> failedToPresent;
  ServiceEvent<> presented;
  ServiceEvent<> impressionRecorded;
  ServiceEvent<const AdValue&> paid;
};

}  // namespace engine::services
