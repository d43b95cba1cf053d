// The preference store: values survive a reopen, a crash at any moment leaves every key whole,
// and an unreadable file is kept aside instead of stopping the game.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using Prefs = PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { Prefs::Close(); }
  testing::TempDir dir;
};

TEST_F(PreferenceStoreTest, ValuesOfEachKindSurviveAReopen) {
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  Prefs::SetInt("Coins", 150);
  Prefs::SetFloat("Volume", 0.25f);
  Prefs::SetString("org.flingblade.game.gamedata", R"({"Coin":150})");
  Prefs::SetInt("Gone", 1);
  ASSERT_TRUE(Prefs::Save());
  Prefs::DeleteKey("Gone");
  Prefs::Close();

  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_EQ(Prefs::GetInt("Coins"), 150);
  EXPECT_EQ(Prefs::GetFloat("Volume"), 0.25f);
  EXPECT_EQ(Prefs::GetString("org.flingblade.game.gamedata"), R"({"Coin":150})");
  EXPECT_FALSE(Prefs::HasKey("Gone")) << "closing saves the pending delete";
  // A key of another kind reads as the fallback, as a missing one does.
  EXPECT_EQ(Prefs::GetInt("Volume", -1), -1);
  EXPECT_EQ(Prefs::GetString("Missing", "none"), "none");
}

TEST_F(PreferenceStoreTest, DeleteAllReachesTheFileOnSave) {
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  Prefs::SetInt("A", 1);
  Prefs::Save();
  Prefs::DeleteAll();
  Prefs::SetInt("B", 2);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_FALSE(Prefs::HasKey("A"));
  EXPECT_EQ(Prefs::GetInt("B"), 2);
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsSetAsideAndAFreshStoreBegins) {
  {
    std::ofstream garbage(dir.Path() + "/prefs.sqlite3", std::ios::binary);
    garbage << std::string(8192, 'x');
  }
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_FALSE(Prefs::HasKey("Coins"));
  Prefs::SetInt("Coins", 5);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/prefs.sqlite3.corrupt-1"));
}

// Writes a store file by hand, as an older build or another program may have left it.
void WriteForeignStore(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

long long CountRows(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
  const long long count = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : -1;
  sqlite3_finalize(query);
  sqlite3_close(db);
  return count;
}

TEST_F(PreferenceStoreTest, WideNumbersOfAForeignFileReadAtTheNearestValueThatFits) {
  const std::string path = dir.Path() + "/prefs.sqlite3";
  WriteForeignStore(path,
                    "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                    "INSERT INTO prefs VALUES ('Top', 9223372036854775807), ('Bottom', "
                    "-9223372036854775808), ('Big', 3000000000), ('Far', 1e300), ('Near', -1e300),"
                    "('Plain', 7);");
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_EQ(Prefs::GetInt("Top"), std::numeric_limits<int>::max());
  EXPECT_EQ(Prefs::GetInt("Bottom"), std::numeric_limits<int>::min());
  EXPECT_EQ(Prefs::GetInt("Big"), std::numeric_limits<int>::max());
  EXPECT_EQ(Prefs::GetFloat("Far"), std::numeric_limits<float>::max());
  EXPECT_EQ(Prefs::GetFloat("Near"), -std::numeric_limits<float>::max());
  EXPECT_EQ(Prefs::GetInt("Plain"), 7);
  Prefs::SetInt("Plain", 8);
  Prefs::Close();
  EXPECT_EQ(CountRows(path, "SELECT value FROM prefs WHERE key = 'Top';"), 9223372036854775807LL)
      << "a key not set keeps its stored value in the file";
}

TEST_F(PreferenceStoreTest, ATableWithoutAPrimaryKeyIsRebuiltAndKeptAsABackup) {
  const std::string path = dir.Path() + "/prefs.sqlite3";
  WriteForeignStore(path,
                    "CREATE TABLE prefs (key TEXT, value);"
                    "INSERT INTO prefs VALUES ('Coins', 5), ('Coins', 9), ('Name', 'x');");
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_EQ(Prefs::GetInt("Coins"), 9) << "the last row of a key wins, as on reading";
  for (int save = 0; save < 3; ++save) {
    Prefs::SetInt("Coins", 10 + save);
    ASSERT_TRUE(Prefs::Save());
  }
  Prefs::Close();
  EXPECT_EQ(CountRows(path, "SELECT COUNT(*) FROM prefs WHERE key = 'Coins';"), 1);
  EXPECT_EQ(CountRows(path, "SELECT value FROM prefs WHERE key = 'Coins';"), 12);
  EXPECT_EQ(CountRows(path, "SELECT COUNT(*) FROM prefs_without_key;"), 3)
      << "the old rows stay in the file";
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_EQ(Prefs::GetString("Name"), "x");
}

// A child process saves records in a loop and is killed at a random moment; every reopen must
// find a sound database whose records all parse and agree with each other.
TEST_F(PreferenceStoreTest, SurvivesBeingKilledAtAnyMoment) {
  std::mt19937 random(7);
  int lastSeen = -1;
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!Prefs::Open(dir.Path())) _exit(3);
      for (int i = Prefs::GetInt("Counter", 0) + 1;; ++i) {
        nlohmann::json record = {{"Counter", i}, {"Padding", std::string(2000 + i % 500, 'p')}};
        Prefs::SetInt("Counter", i);
        Prefs::SetString("Record", record.dump());
        Prefs::Save();
      }
    }
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(2000, 40000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    ASSERT_TRUE(Prefs::Open(dir.Path()));
    const int counter = Prefs::GetInt("Counter", 0);
    if (counter > 0) {
      nlohmann::json record = nlohmann::json::parse(Prefs::GetString("Record"), nullptr, false);
      ASSERT_FALSE(record.is_discarded()) << "round " << round;
      EXPECT_EQ(record["Counter"], counter) << "both keys come from the same save";
    }
    EXPECT_GE(counter, lastSeen) << "a committed save is never lost";
    lastSeen = counter;
    Prefs::Close();
  }
  EXPECT_GT(lastSeen, 0);
}

}  // namespace
}  // namespace engine
