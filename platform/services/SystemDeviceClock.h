#pragma once
// The desktop device clock: the system's wall clock and local time zone.

#include "platform/services/DeviceClock.h"

namespace engine::services {

class SystemDeviceClock : public DeviceClock {
 public:
  std::chrono::system_clock::time_point Now() const override {
    return std::chrono::system_clock::now();
  }
  LocalDate Today() const override { return LocalDateOf(Now()); }
};

}  // namespace engine::services
