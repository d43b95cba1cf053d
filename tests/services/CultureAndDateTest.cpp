// Number texts in the device's culture and the ISO dates the saved data keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include "platform/services/Culture.h"
#include "platform/services/LocalDate.h"

namespace engine::services {
namespace {

TEST(CultureTest, NumberTextUsesTheCulturesDecimalSeparatorAndTheShortestRoundTrip) {
  struct Case {
    const char* culture;
    double value;
    const char* text;
  };
  // The region counts as well as the language: "de-DE" writes a comma but "de-CH" a point. 0.1 +
  // 0.2 is not the double nearest 0.3, so its shortest exact text needs 17 digits.
  const Case cases[] = {
      {"en-US", 0.0125, "0.0125"}, {"de-DE", 0.0125, "0,0125"},
      {"fr_FR.UTF-8", 1.5, "1,5"}, {"pt-BR", 0.1 + 0.2, "0,30000000000000004"},
      {"de-CH", 1.5, "1.5"},       {"es-MX", 1.5, "1.5"},
      {"C", 1.5, "1.5"},           {"", 2.0, "2"},
      {"ru", 1e-7, "1e-07"},       {"tr-TR", -0.5, "-0,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.culture);
    const Culture culture = Culture::FromName(c.culture);
    const std::string text = culture.NumberText(c.value);
    EXPECT_EQ(text, c.text);
    // Read back in the culture, it is the same double.
    std::string invariant = text;
    // std::from_chars reads a point whatever the culture, so the separator is turned back first:
    // "0,0125" becomes "0.0125".
    std::replace(invariant.begin(), invariant.end(), culture.DecimalSeparator(), '.');
    double back = 0;
    std::from_chars(invariant.data(), invariant.data() + invariant.size(), back);
    EXPECT_EQ(back, c.value);
  }
}

TEST(CultureTest, CurrentCultureCanBeSwitched) {
  Culture::SetCurrent(Culture::FromName("it-IT"));
  EXPECT_EQ(Culture::Current().NumberText(0.25), "0,25");
  // The current culture is shared by the whole process, so the test ends on the invariant one
  // instead of leaving commas to later tests.
  Culture::SetCurrent(Culture::Invariant());
  EXPECT_EQ(Culture::Current().NumberText(0.25), "0.25");
}

TEST(LocalDateTest, TextIsIsoAndOnlyRealDatesParse) {
  // The extra parentheses keep the preprocessor from splitting the braces' commas into separate
  // macro arguments.
  EXPECT_EQ((LocalDate{2026, 12, 22}.Text()), "2026-12-22");
  EXPECT_EQ((LocalDate{987, 1, 2}.Text()), "0987-01-02");
  EXPECT_EQ(LocalDate::Parse("2026-12-22"), (LocalDate{2026, 12, 22}));
  EXPECT_EQ(LocalDate::Parse("2024-02-29"), (LocalDate{2024, 2, 29}));
  // 2026 is no leap year and April has 30 days. "+026-12-22" has the right length and dashes, so
  // it catches a number reader that accepts a sign.
  for (const char* bad : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "22/12/2026",
                          "2026-1-22", "2026-12-22 00:00", "", "yyyy-mm-dd", "+026-12-22"}) {
    EXPECT_FALSE(LocalDate::Parse(bad).has_value()) << bad;
  }
}

TEST(LocalDateTest, DaysSinceCountsWholeCalendarDays) {
  struct Case {
    LocalDate earlier, later;
    int days;
  };
  // The same step from 28 February to 1 March is two days in 2024, across the 29th, and one in
  // 2026. A later date before the earlier one counts negative.
  const Case cases[] = {
      {{2026, 12, 22}, {2026, 12, 22}, 0}, {{2026, 12, 22}, {2026, 12, 23}, 1},
      {{2026, 12, 31}, {2027, 1, 1}, 1},   {{2024, 2, 28}, {2024, 3, 1}, 2},
      {{2026, 2, 28}, {2026, 3, 1}, 1},    {{2026, 12, 23}, {2026, 12, 22}, -1},
      {{2026, 12, 14}, {2026, 12, 22}, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.later.DaysSince(c.earlier), c.days) << c.earlier.Text() << " to " << c.later.Text();
  }
}

}  // namespace
}  // namespace engine::services
