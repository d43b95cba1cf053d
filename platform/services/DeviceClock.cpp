/*
 * Breaks a time point into local calendar fields with one shared helper, from which both the log
 * text and the calendar date are built.
 */
#include "platform/services/DeviceClock.h"

#include <ctime>

#include <spdlog/fmt/fmt.h>

namespace engine::services {

namespace {

std::tm LocalTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);  // localtime is not safe on a worker thread
  return local;
}

}  // namespace

std::string DeviceClock::DateTimeText(std::chrono::system_clock::time_point time) {
  const std::tm local = LocalTime(time);
  // A tm counts years from 1900 and months from 0, so December 2026 arrives here as 126 and 11.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

LocalDate DeviceClock::LocalDateOf(std::chrono::system_clock::time_point time) {
  const std::tm local = LocalTime(time);
  return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine::services
