/*
 * Sends a message to the console, if enabled, straight from the calling thread, and to the trace
 * and listener through the main thread. One state object, built on first use, holds the logger,
 * the console switch and the listener.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/core/Trace.h"

namespace engine {

namespace {

struct LogState {
  bool consoleEnabled = true;
  Log::Listener listener;
  std::shared_ptr<spdlog::logger> logger;

  LogState() {
    logger = spdlog::stderr_color_mt("engine");
    logger->set_pattern("[%l] %v");
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, const std::string& message) {
  LogState& state = State();
  if (state.consoleEnabled) {
    switch (level) {
      case LogLevel::Info:
        // The message is already formatted; as the single argument it is printed as it stands,
        // braces included.
        state.logger->info(message);
        break;
      case LogLevel::Warning:
        state.logger->warn(message);
        break;
      case LogLevel::Error:
        state.logger->error(message);
        break;
    }
  }
  // The console takes lines from any thread; the trace and the listener only on the main one.
  Trace::RunOnMainThread([level, message] {
    Trace::Write("log", {{"level", LevelName(level)}, {"message", message}});
    // The listener is looked up when this runs, so one removed in the meantime gets nothing.
    if (State().listener) State().listener(level, message);
  });
}

void Log::SetConsoleEnabled(bool enabled) {
  State().consoleEnabled = enabled;
}

void Log::SetListener(Listener listener) {
  State().listener = std::move(listener);
}

}  // namespace engine
