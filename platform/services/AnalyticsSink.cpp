/*
 * Builds one ordered JSON object per event, appends it to the file and hands a copy to the trace.
 * The dependency check reports whether that file is usable, through a worker task.
 */
#include "platform/services/AnalyticsSink.h"

namespace engine::services {

namespace {

nlohmann::ordered_json ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
  // Starting from an object makes an event without parameters write {} instead of null.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& parameter : parameters) {
    // The visit stores the value with its own JSON type. A repeated name overwrites the earlier
    // value but keeps its place.
    std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
  }
  return params;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

AnalyticsSink::AnalyticsSink(const std::string& dataDir, const MainThreadGate& gate,
                             WorkerTasks& workers)
    : file_(dataDir + "/analytics.jsonl"), gate_(gate), workers_(workers) {}

void AnalyticsSink::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
  // Read before the task starts and captured by value, so the worker does not touch this sink.
  const DependencyStatus status =
      file_.Usable() ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
  workers_.Run([status, onDone = std::move(onDone)] {
    if (onDone) onDone(status);
  });
}

void AnalyticsSink::LogEvent(const std::string& name,
                             const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json line;
  line["event"] = name;
  line["params"] = ParametersJson(parameters);
  file_.Append(line);
  // Plain nlohmann::json sorts its keys, so the trace shows "params" in alphabetical order while
  // the file keeps the given one.
  gate_.Trace("analytics", nlohmann::json(line));
}

}  // namespace engine::services
