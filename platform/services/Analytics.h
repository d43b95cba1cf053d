#pragma once
// The analytics service: named events with ordered, typed parameters.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/ServiceAccessor.h"

namespace engine::services {

// Text, 64-bit integer or double. An int argument picks the integer, a float the double.
using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

class Analytics : public ServiceAccessor<Analytics> {
 public:
  // The service's standard event for a start of the app.
  static constexpr const char* kAppOpenEvent = "app_open";

  virtual ~Analytics() = default;

  // onDone runs on a worker thread, never on the main thread: it must not touch scene objects.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  // Any thread; parameters keep their order.
  virtual void LogEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace engine::services
