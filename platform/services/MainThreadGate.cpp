#include "platform/services/MainThreadGate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine::services {

namespace {

// Ad unit identifiers are settings, not something to leave in a run's record: the analytics and
// attribution peers receive them, the trace shows that a value was there.
void HideAdUnits(nlohmann::json& value) {
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      if (key == "ad_unit_name" && member.is_string()) {
        member = "(not traced)";
      } else {
        HideAdUnits(member);
      }
    }
  } else if (value.is_array()) {
    for (auto& member : value) HideAdUnits(member);
  }
}

}  // namespace

MainThreadGate::MainThreadGate(Engine& engine)
    : engine_(engine), mainThread_(std::this_thread::get_id()) {}

void MainThreadGate::Run(std::function<void()> task) const {
  if (OnMainThread()) {
    task();
  } else {
    engine_.PostToMainThread(std::move(task));
  }
}

void MainThreadGate::Trace(const std::string& kind, nlohmann::json fields) const {
  HideAdUnits(fields);
  Run([kind, fields = std::move(fields)]() mutable {
    engine::Trace::Write(kind, std::move(fields));
  });
}

void MainThreadGate::Info(std::string message) const {
  Run([message = std::move(message)] { Log::Write(LogLevel::Info, message); });
}

void MainThreadGate::Warning(std::string message) const {
  Run([message = std::move(message)] { Log::Write(LogLevel::Warning, message); });
}

void MainThreadGate::Error(std::string message) const {
  Run([message = std::move(message)] { Log::Write(LogLevel::Error, message); });
}

}  // namespace engine::services
