#pragma once
// The desktop attribution backend: one line of attribution.jsonl in the data folder and one
// "attribution" line of the trace per event or ad-revenue record:
//   {"event": name, "values": {key: text, ...}}
//   {"ad_revenue": {"network": ..., "mediation": ..., "revenue": ..., "currency": ...,
//                   "values": {...}}}

#include <atomic>
#include <string>

#include "platform/services/Attribution.h"
#include "platform/services/JsonLineFile.h"
#include "platform/services/MainThreadGate.h"

namespace engine::services {

class AttributionSink : public Attribution {
 public:
  AttributionSink(const std::string& dataDir, const MainThreadGate& gate);

  void SendEvent(const std::string& name, const AttributionValues& values) override;
  void StartAdRevenue() override;
  void LogAdRevenue(const AdRevenueRecord& record) override;

 private:
  void Write(const nlohmann::ordered_json& line);

  JsonLineFile file_;
  const MainThreadGate& gate_;
  std::atomic<bool> adRevenueStarted_ = false;
};

}  // namespace engine::services
