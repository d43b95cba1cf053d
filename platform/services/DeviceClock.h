#pragma once
// The device's wall clock and local calendar. Tests swap in a fixed clock to cross midnight.

#include <chrono>
#include <string>

#include "platform/services/LocalDate.h"
#include "platform/services/ServiceAccessor.h"

namespace engine::services {

class DeviceClock : public ServiceAccessor<DeviceClock> {
 public:
  virtual ~DeviceClock() = default;

  virtual std::chrono::system_clock::time_point Now() const = 0;
  // The local calendar day of Now().
  virtual LocalDate Today() const = 0;

  // Local date and time as "2026-12-22 19:04:05", the form the logs use. Any thread.
  static std::string DateTimeText(std::chrono::system_clock::time_point time);
  static LocalDate LocalDateOf(std::chrono::system_clock::time_point time);
};

}  // namespace engine::services
