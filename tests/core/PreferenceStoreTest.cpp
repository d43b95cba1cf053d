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
#include "platform/core/Trace.h"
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

// Runs one statement on the store's file through a connection of its own.
void ExecOnFile(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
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

// A file whose pages read but whose rows are damaged: every save to it would fail, so the progress
// of the whole session would be lost. It is set aside at the start like any unreadable file.
TEST_F(PreferenceStoreTest, AFileThatReadsButCannotBeWrittenIsSetAside) {
  std::filesystem::copy_file(
      std::string(FLINGBLADE_SOURCE_DIR) + "/tests/data/stores/unwritable.sqlite3",
      dir.Path() + "/prefs.sqlite3");
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  Prefs::SetInt("AppOpenCount", 1);
  EXPECT_TRUE(Prefs::Flush());
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/prefs.sqlite3.corrupt-1"));
}

TEST_F(PreferenceStoreTest, WideNumbersOfAForeignFileReadAtTheNearestValueThatFits) {
  const std::string path = dir.Path() + "/prefs.sqlite3";
  ExecOnFile(path,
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
  ExecOnFile(path,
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

// The trace claims a forced write only once its commit is in the file: not when it is asked
// for, and not for a commit that failed, whose changes go with the next forced write.
TEST_F(PreferenceStoreTest, TheTraceTellsOfAForcedWriteOnlyOnceItsCommitSucceeded) {
  std::vector<nlohmann::json> writes;
  Trace::SetListener([&](const nlohmann::json& line) {
    if (line["kind"] == "forced_write") writes.push_back(line);
  });
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  const std::string file = Prefs::FilePath();
  ExecOnFile(file,
             "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
             "BEGIN SELECT RAISE(ABORT, 'the disk says no'); END;");
  Prefs::SetInt("Coins", 7);
  Prefs::Save();
  EXPECT_FALSE(Prefs::WaitForWrites());
  EXPECT_TRUE(writes.empty()) << "a failed commit is no forced write: " << writes[0].dump();

  ExecOnFile(file, "DROP TRIGGER refuse;");
  Prefs::SetInt("Lives", 3);
  Prefs::Save();
  EXPECT_TRUE(Prefs::WaitForWrites());
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["changes"], 1) << "the keys of this forced write";
  Trace::SetListener(nullptr);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_EQ(Prefs::GetInt("Coins"), 7) << "the failed write's change went with the next one";
  EXPECT_EQ(Prefs::GetInt("Lives"), 3);
}

// Forced writes made faster than the disk commits them reach it in order: the file holds the
// last one, and each one that committed is told in the order made.
TEST_F(PreferenceStoreTest, ForcedWritesCommitInTheOrderMade) {
  std::vector<int> told;
  Trace::SetListener([&](const nlohmann::json& line) {
    if (line["kind"] == "forced_write") told.push_back(line["changes"].get<int>());
  });
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  for (int i = 1; i <= 49; ++i) {
    for (int k = 0; k < i % 3 + 1; ++k) Prefs::SetInt("Key" + std::to_string(k), i);
    Prefs::Save();
  }
  ASSERT_TRUE(Prefs::WaitForWrites());
  Trace::SetListener(nullptr);
  ASSERT_EQ(told.size(), 49u);
  for (int i = 1; i <= 49; ++i) EXPECT_EQ(told[i - 1], i % 3 + 1) << "write " << i;
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir.Path()));
  EXPECT_EQ(Prefs::GetInt("Key0"), 49);
  EXPECT_EQ(Prefs::GetInt("Key1"), 49);
  EXPECT_EQ(Prefs::GetInt("Key2"), 47);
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
