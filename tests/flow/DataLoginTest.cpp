// What the load sets besides the records: the settings flags from their keys, and the daily
// login's day counter across days, on the same day and with a date text that does not read.

#include <gtest/gtest.h>

#include <optional>

#include "flow/GameState.h"
#include "flow/PreferenceKeys.h"
#include "tests/flow/DataFixture.h"

namespace flingblade::testing {
namespace {

// Fills the preference store, sets the clock, creates a DataController and then checks three
// places: the flags and login day in GameState, the controller's own fields, and what the load
// wrote back to the store. A test's preferences and date have to be in place before LoadData,
// because the load happens as the component is added. GameState is shared between tests and cases,
// so it is reset where an earlier value could hide a missing write.
class DataLoginTest : public DataFixture {
 protected:
  // The load fits its progress lists to the catalogue, so a small one is awake before any test
  // body runs.
  void SetUp() override { AddCatalogue(1, 1); }
};

TEST_F(DataLoginTest, SettingsReadAsSetOnlyWhenExactlyOne) {
  struct Case {
    const std::string& key;
    bool* flag;
    std::optional<int> stored;
    bool expected;
  };
  // Without a stored value sound, music and haptics are on, while the rated and tutorial flags are
  // off. A stored value turns a flag on only if it is 1, so 2 reads as off even for music, whose
  // default is on.
  const Case cases[] = {
      {PreferenceKeys::IsSoundOn, &GameState::Edit().IsSoundOn, std::nullopt, true},
      {PreferenceKeys::IsSoundOn, &GameState::Edit().IsSoundOn, 0, false},
      {PreferenceKeys::IsMusicOn, &GameState::Edit().IsMusicOn, std::nullopt, true},
      {PreferenceKeys::IsMusicOn, &GameState::Edit().IsMusicOn, 2, false},
      {PreferenceKeys::IsHapticOn, &GameState::Edit().IsHapticOn, std::nullopt, true},
      {PreferenceKeys::IsHapticOn, &GameState::Edit().IsHapticOn, 0, false},
      {PreferenceKeys::RateUs, &GameState::Edit().IsRated, std::nullopt, false},
      {PreferenceKeys::RateUs, &GameState::Edit().IsRated, 2, false},
      {PreferenceKeys::RateUs, &GameState::Edit().IsRated, 1, true},
      {PreferenceKeys::TutDone, &GameState::Edit().IsTutDone, std::nullopt, false},
      {PreferenceKeys::TutDone, &GameState::Edit().IsTutDone, 1, true},
  };
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    // The reset comes before the flag is set to the opposite of the expected value. The other way
    // round it could undo that, and a load that never writes the flag might pass.
    GlobalController::ResetState();
    *c.flag = !c.expected;
    if (c.stored) Prefs::SetInt(c.key, *c.stored);
    LoadData();
    EXPECT_EQ(*c.flag, c.expected)
        << c.key << " stored as " << (c.stored ? std::to_string(*c.stored) : "nothing");
  }
}

TEST_F(DataLoginTest, LoadTakesTheRateCancelAndLoginDayAsStored) {
  Prefs::SetInt(PreferenceKeys::CancelRateUs, 3);
  DataController* data = LoadData();
  EXPECT_EQ(data->RateCancel, 3);
  EXPECT_EQ(GameState::Get().LoginDay, -1);
  Prefs::SetInt(PreferenceKeys::LoginDay, 4);
  LoadData();
  EXPECT_EQ(GameState::Get().LoginDay, 4);
  // A day outside the cycle counts as none, so the next day's step starts the cycle again.
  for (int outside : {7, -2, 2147483647}) {
    // Valid days are 0 to 6. Each of these values is dropped to -1 first, and the step from
    // yesterday's date then stores -1 + 1 = 0. The last value is the largest int, where adding 1
    // without that check would overflow.
    Prefs::SetInt(PreferenceKeys::LoginDay, outside);
    Prefs::SetString(PreferenceKeys::LastLogin, "2026-12-21");
    problems.clear();
    LoadData();
    EXPECT_EQ(GameState::Get().LoginDay, -1) << outside;
    EXPECT_EQ(Prefs::GetInt(PreferenceKeys::LoginDay, -99), 0) << outside;
    EXPECT_EQ(problems.size(), 1u) << outside;
  }
}

// An empty optional means that the key is absent: before the load for lastLogin and loginDay,
// after it for loginDayAfter. dailyShown is true when today already counts as handled.
struct LoginCase {
  const char* name;
  std::optional<std::string> lastLogin;  // stored "LastLogin"
  std::optional<int> loginDay;           // stored "LoginDay"
  LocalDate today;
  bool dailyShown;
  std::string lastLoginAfter;
  std::optional<int> loginDayAfter;
};

void PrintTo(const LoginCase& c, std::ostream* out) {
  *out << c.name;
}

class DataDailyLoginTest : public DataLoginTest, public ::testing::WithParamInterface<LoginCase> {};

// A later date moves the stored day one step however many days have passed: 3 becomes 4, and after
// an eight-day gap 6 wraps to 0. A missing day counts as -1, so the next day stores 0. With no
// readable date there is nothing to count from, so today's date is written and the day is left as
// it was. A future date is kept and treated as today.
INSTANTIATE_TEST_SUITE_P(
    Days, DataDailyLoginTest,
    ::testing::Values(
        LoginCase{"first run",
                  std::nullopt,
                  std::nullopt,
                  {2026, 12, 22},
                  false,
                  "2026-12-22",
                  std::nullopt},
        LoginCase{"same day", "2026-12-22", 2, {2026, 12, 22}, true, "2026-12-22", 2},
        LoginCase{"next day from the default",
                  "2026-12-22",
                  std::nullopt,
                  {2026, 12, 23},
                  false,
                  "2026-12-23",
                  0},
        LoginCase{"next day counts on", "2026-12-31", 3, {2027, 1, 1}, false, "2027-01-01", 4},
        LoginCase{"eight days after day six wraps to zero",
                  "2026-12-14",
                  6,
                  {2026, 12, 22},
                  false,
                  "2026-12-22",
                  0},
        LoginCase{"across a leap day", "2028-02-28", 0, {2028, 2, 29}, false, "2028-02-29", 1},
        LoginCase{"a stored date in the future counts as today",
                  "2027-03-01",
                  5,
                  {2026, 12, 22},
                  true,
                  "2027-03-01",
                  5},
        LoginCase{"a culture's date text is no date",
                  "22.12.2026 00:00:00",
                  5,
                  {2026, 12, 23},
                  false,
                  "2026-12-23",
                  5},
        LoginCase{"an impossible date is no date",
                  "2026-02-30",
                  5,
                  {2026, 12, 23},
                  false,
                  "2026-12-23",
                  5}),
    [](const auto& info) {
      // Characters other than letters and digits become underscores, as GoogleTest requires, so
      // the case names must remain distinct after that.
      std::string name;
      for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
      return name;
    });

TEST_P(DataDailyLoginTest, CountsOneStepPerNewDayOfPlay) {
  const LoginCase& c = GetParam();
  if (c.lastLogin) Prefs::SetString(PreferenceKeys::LastLogin, *c.lastLogin);
  if (c.loginDay) Prefs::SetInt(PreferenceKeys::LoginDay, *c.loginDay);
  // Set before LoadData, which compares the stored date with the clock as it runs.
  clock.today = c.today;
  DataController* data = LoadData();
  EXPECT_EQ(GameState::Get().IsDailyShown, c.dailyShown);
  EXPECT_EQ(data->LastLogin, c.lastLogin.value_or("")) << "LastLogin keeps the text read";
  EXPECT_EQ(Prefs::GetString(PreferenceKeys::LastLogin, "<absent>"), c.lastLoginAfter);
  if (c.loginDayAfter) {
    // No case expects -99, so a missing key cannot pass for a stored day.
    EXPECT_EQ(Prefs::GetInt(PreferenceKeys::LoginDay, -99), *c.loginDayAfter);
  } else {
    EXPECT_FALSE(Prefs::HasKey(PreferenceKeys::LoginDay));
  }
  // The step goes to the store alone: in the case that counts on from 3, the store holds 4 while
  // GameState still says 3 until the next load.
  EXPECT_EQ(GameState::Get().LoginDay, c.loginDay.value_or(-1))
      << "the in-memory counter keeps the value read";
}

TEST_F(DataLoginTest, LoadWritesOnlyTheMarkerAndTheLogin) {
  LoadData();
  EXPECT_TRUE(Prefs::HasKey(PreferenceKeys::ResetMarker));
  EXPECT_TRUE(Prefs::HasKey(PreferenceKeys::LastLogin));
  // Defaults stay in memory: the records and settings are not written just because they were
  // absent. LoginDay is missing as well, since a first run has no earlier date to step from.
  for (const std::string& key :
       {kDataKey, kStatsKey, PreferenceKeys::LoginDay, PreferenceKeys::IsSoundOn,
        PreferenceKeys::IsMusicOn, PreferenceKeys::IsHapticOn, PreferenceKeys::RateUs}) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  }
}

}  // namespace
}  // namespace flingblade::testing
