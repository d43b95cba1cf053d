/*
 * Converts calendar dates to and from fixed-width text and counts the days between them. Parse
 * lets through only dates that exist, while Text and DaysSince take the fields as they are.
 */
#include "platform/services/LocalDate.h"

#include <charconv>
#include <chrono>

#include <spdlog/fmt/fmt.h>

namespace engine::services {

namespace {

// Puts the date on one continuous count of days, so a subtraction gets month and year ends right:
// 2027-01-01 minus 2026-12-31 is 1.
std::chrono::sys_days Days(const LocalDate& date) {
  return std::chrono::sys_days{std::chrono::year{date.year} /
                               std::chrono::month{static_cast<unsigned>(date.month)} /
                               std::chrono::day{static_cast<unsigned>(date.day)}};
}

bool ReadNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  // from_chars alone would accept a minus sign, so "-1" as a month has to be refused here.
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
}

}  // namespace

std::optional<LocalDate> LocalDate::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  LocalDate date;
  if (!ReadNumber(text.substr(0, 4), date.year) || !ReadNumber(text.substr(5, 2), date.month) ||
      !ReadNumber(text.substr(8, 2), date.day)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day ymd{std::chrono::year{date.year},
                                        std::chrono::month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
  // Rejects days the month does not have: 2028-02-29 passes, 2027-02-29 does not.
  if (!ymd.ok()) return std::nullopt;
  return date;
}

std::string LocalDate::Text() const {
  return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

int LocalDate::DaysSince(const LocalDate& earlier) const {
  return static_cast<int>((Days(*this) - Days(earlier)).count());
}

}  // namespace engine::services
