#pragma once
// The engine log: info, warning and error lines on spdlog, each also written to the run trace.

#include <functional>
#include <string>

#include <spdlog/fmt/fmt.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, const std::string& message);

  // Quiet runs (tests, benchmarks) keep the trace and the listener but print nothing.
  static void SetConsoleEnabled(bool enabled);

  // Tests watch the log through this; one listener at a time, empty to remove it.
  using Listener = std::function<void(LogLevel, const std::string&)>;
  static void SetListener(Listener listener);

  static const char* LevelName(LogLevel level);
};

}  // namespace engine
