// The device clock's texts and its local calendar day, under a fixed time zone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/services/DeviceClock.h"

namespace engine::services {
namespace {

// Sets TZ for one test and puts the old value back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(DeviceClockTest, TextsAndDaysFollowTheLocalTimeZone) {
  using namespace std::chrono;
  const system_clock::time_point evening =
      sys_days{year{2026} / December / day{22}} + hours{20} + minutes{4} + seconds{5};
  struct Case {
    const char* zone;
    const char* text;
    LocalDate date;
  };
  // POSIX zone strings need no zone database: "JST-9" is nine hours ahead of UTC.
  for (const Case& c : {Case{"UTC0", "2026-12-22 20:04:05", {2026, 12, 22}},
                        Case{"JST-9", "2026-12-23 05:04:05", {2026, 12, 23}},
                        Case{"PST8", "2026-12-22 12:04:05", {2026, 12, 22}}}) {
    SCOPED_TRACE(c.zone);
    TimeZone zone(c.zone);
    EXPECT_EQ(DeviceClock::DateTimeText(evening), c.text);
    EXPECT_EQ(DeviceClock::LocalDateOf(evening), c.date);
  }
}

}  // namespace
}  // namespace engine::services
