/*
 * Shapes events and ad-revenue records into ordered JSON lines that share one path, Write, to the
 * file and the trace. Revenue records pass only after StartAdRevenue has set an atomic flag;
 * events do not depend on it.
 */
#include "platform/services/AttributionSink.h"

namespace engine::services {

namespace {

nlohmann::ordered_json ValuesJson(const AttributionValues& values) {
  // An empty list still gives {}, and for a repeated key the last value wins.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) json[key] = value;
  return json;
}

}  // namespace

AttributionSink::AttributionSink(const std::string& dataDir, const MainThreadGate& gate)
    : file_(dataDir + "/attribution.jsonl"), gate_(gate) {}

void AttributionSink::SendEvent(const std::string& name, const AttributionValues& values) {
  nlohmann::ordered_json line;
  line["event"] = name;
  line["values"] = ValuesJson(values);
  Write(line);
}

void AttributionSink::StartAdRevenue() {
  // exchange returns the previous value, so repeated or simultaneous calls log the start once.
  if (!adRevenueStarted_.exchange(true)) gate_.Info("Attribution: ad-revenue module started");
}

void AttributionSink::LogAdRevenue(const AdRevenueRecord& record) {
  if (!adRevenueStarted_) {
    gate_.Warning(
        "Attribution: an ad-revenue record arrived before the ad-revenue module was "
        "started; it is dropped. Call StartAdRevenue first.");
    return;
  }
  nlohmann::ordered_json revenue;
  revenue["network"] = record.networkName;
  revenue["mediation"] = record.mediationNetwork;
  revenue["revenue"] = record.revenue;
  revenue["currency"] = record.currency;
  revenue["values"] = ValuesJson(record.extra);
  nlohmann::ordered_json line;
  line["ad_revenue"] = std::move(revenue);
  Write(line);
}

void AttributionSink::Write(const nlohmann::ordered_json& line) {
  file_.Append(line);
  // The conversion to plain json sorts the keys, so only the file keeps their order.
  gate_.Trace("attribution", nlohmann::json(line));
}

}  // namespace engine::services
