#include "platform/services/MainThreadGate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine::services {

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
