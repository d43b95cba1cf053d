#pragma once
// A calendar day of the device's local time zone. Its text is ISO 8601 (2026-12-22) in every
// culture, so a stored date reads back the same whatever the player's language.

#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  // Nothing for text that is not a real date in the YYYY-MM-DD form (2026-02-30 is not).
  static std::optional<LocalDate> Parse(std::string_view text);
  std::string Text() const;
  // Whole days from earlier to this date; negative when earlier is later.
  int DaysSince(const LocalDate& earlier) const;

  bool operator==(const LocalDate&) const = default;
};

}  // namespace engine::services
