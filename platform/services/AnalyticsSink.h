#pragma once
// The desktop analytics backend: each event becomes one line of analytics.jsonl in the data
// folder, {"event": name, "params": {name: value, ...}} with the parameters in the order given,
// and one "analytics" line of the trace.

#include <string>

#include "platform/services/Analytics.h"
#include "platform/services/JsonLineFile.h"
#include "platform/services/MainThreadGate.h"
#include "platform/services/WorkerTasks.h"

namespace engine::services {

class AnalyticsSink : public Analytics {
 public:
  AnalyticsSink(const std::string& dataDir, const MainThreadGate& gate, WorkerTasks& workers);

  // The one dependency of the desktop sink is its file: Available when it can be written,
  // UnavailablePermission when not.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters = {}) override;

 private:
  JsonLineFile file_;
  const MainThreadGate& gate_;
  WorkerTasks& workers_;
};

}  // namespace engine::services
