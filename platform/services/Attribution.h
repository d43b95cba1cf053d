#pragma once
// The attribution service: named events with text values, and ad-revenue records once its
// ad-revenue module is started.

#include <string>
#include <utility>
#include <vector>

#include "platform/services/ServiceAccessor.h"

namespace engine::services {

// Ordered: the service receives the values in this order.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

struct AdRevenueRecord {
  std::string networkName;
  std::string mediationNetwork;
  double revenue = 0;
  std::string currency;
  AttributionValues extra;
};

class Attribution : public ServiceAccessor<Attribution> {
 public:
  virtual ~Attribution() = default;

  virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;
  virtual void StartAdRevenue() = 0;
  // Dropped, with a warning, until StartAdRevenue has run.
  virtual void LogAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace engine::services
