// Whole runs of the game executable: the demo scene, a broken one, a pointer script, and the
// same run twice.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using flingblade::testing::ReadTrace;
using flingblade::testing::RunGame;
using flingblade::testing::RunResult;

// A file that can't be opened reads as an empty string, so the tests check a run's exit status
// before they compare what it wrote.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets its own temporary folder, which holds its saved data, traces, scripts and any
// assets it makes up, so no test sees what another left behind.
class HeadlessRunTest : public ::testing::Test {
 protected:
  // Runs started through here within one test share a single data folder, so a later run begins
  // with the store an earlier one left. The splash test counts on that.
  std::string Headless(const std::string& more) {
    return "--headless --data-dir " + dir.Path() + "/data " + more;
  }
  engine::testing::TempDir dir;
};

TEST_F(HeadlessRunTest, TheDemoSceneRunsAndEveryTraceLineIsStamped) {
  const std::string trace = dir.Path() + "/t.jsonl";
  RunResult run = RunGame(Headless("--scene Demo --frames 120 --trace " + trace));
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<nlohmann::json> lines = ReadTrace(trace);
  ASSERT_FALSE(lines.empty());
  bool loaded = false;
  bool ticked = false;
  // The four stamps are required on each line whatever its kind; the checks further down look at
  // particular kinds only.
  for (const auto& line : lines) {
    for (const char* key : {"frame", "game_time", "real_time", "kind"}) {
      EXPECT_TRUE(line.contains(key)) << line.dump();
    }
    // This assigns rather than sets, so the last scene loaded decides: a later switch away from
    // Demo would turn it false again.
    if (line["kind"] == "scene_loaded") loaded = line["scene"] == "Demo";
    if (line["kind"] == "log" &&
        line["message"].get<std::string>().find("tick 1") != std::string::npos) {
      ticked = true;
      // 1 + 60 = 61. A further second would end at frame 121, past the 120 frames of the run.
      EXPECT_EQ(line["frame"], 61);  // started at frame 1, one second of 60 frames later
    }
  }
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(ticked);
  // The closing line has to carry the last frame asked for, so a run that stops early fails here,
  // and so does one that traces anything after its final write.
  EXPECT_EQ(lines.back()["kind"], "forced_write");
  EXPECT_EQ(lines.back()["frame"], 120);
}

TEST_F(HeadlessRunTest, ABrokenTemplateNamesFileAndFieldAndFails) {
  const fs::path assets = fs::path(dir.Path()) / "assets";
  fs::create_directories(assets / "scenes");
  // The real settings are copied so that the scene written next is the only thing wrong in this
  // folder.
  fs::copy_file(fs::path(FLINGBLADE_SOURCE_DIR) / "assets/ProjectSettings.json",
                assets / "ProjectSettings.json");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the game reads it.
  std::ofstream(assets / "scenes/Demo.json")
      << R"({"objects": [{"name": "Blade", "components": [{"type": "DemoSpinner", "degreesPerSecond": "fast"}]}]})";
  RunResult run = RunGame(Headless("--scene Demo --frames 10 --assets-dir " + assets.string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.output.find("Demo.json: objects[0].components[0].degreesPerSecond: expected a number"),
      std::string::npos)
      << run.output;
}

TEST_F(HeadlessRunTest, AMissingSceneAndABadScriptAreClearErrors) {
  RunResult missing = RunGame(Headless("--scene Nowhere --frames 5"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("Nowhere.json: file is missing"), std::string::npos)
      << missing.output;

  const std::string script = dir.Path() + "/bad.jsonl";
  std::ofstream(script) << R"({"frame": 3, "type": "down", "x": 1, "y": 2})"
                        << "\n"
                        << R"({"frame": 4, "type": "press", "x": 1, "y": 2})"
                        << "\n";
  RunResult bad = RunGame(Headless("--scene Demo --frames 5 --input " + script));
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("bad.jsonl:2: \"type\" must be"), std::string::npos) << bad.output;
}

TEST_F(HeadlessRunTest, TheSameInputsGiveTheSameRun) {
  const std::string script = dir.Path() + "/touch.jsonl";
  std::ofstream(script) << R"({"frame": 10, "type": "down", "x": 540, "y": 700})"
                        << "\n"
                        << R"({"frame": 20, "type": "drag", "x": 300, "y": 500})"
                        << "\n"
                        << R"({"frame": 30, "type": "up", "x": 300, "y": 500})"
                        << "\n";
  for (const char* name : {"/a.jsonl", "/b.jsonl"}) {
    RunResult run = RunGame(Headless("--scene Demo --frames 200 --seed 5 --input " + script +
                                     " --trace " + dir.Path() + name));
    ASSERT_EQ(run.status, 0) << run.output;
  }
  // The traces are compared byte for byte, and each line carries real_time, so that stamp too has
  // to repeat from run to run. A value taken from the wall clock would break this.
  EXPECT_EQ(ReadFile(dir.Path() + "/a.jsonl"), ReadFile(dir.Path() + "/b.jsonl"));
}

TEST_F(HeadlessRunTest, TheSplashHandsOverAfterItsBarAndCountsEveryStart) {
  // Both starts use the same data folder, so the count written by the first is what the second
  // adds to: 1, then 2.
  for (int start = 1; start <= 2; ++start) {
    const std::string trace = dir.Path() + "/splash" + std::to_string(start) + ".jsonl";
    RunResult run = RunGame(Headless("--testing --frames 420 --trace " + trace));
    ASSERT_EQ(run.status, 0) << run.output;
    // Stays at -1 if the Game scene never loads, which then fails the lower bound below.
    long long gameLoadedAt = -1;
    bool levelStarted = false;
    bool counted = false;
    for (const auto& line : ReadTrace(trace)) {
      if (line["kind"] == "scene_loaded" && line["scene"] == "Game") gameLoadedAt = line["frame"];
      if (line["kind"] == "stage" && line["event"] == "level_started") levelStarted = true;
      if (line["kind"] == "pref_written" && line["key"] == "AppOpenCount") {
        EXPECT_EQ(line["value"], start) << "the count of this start";
        counted = true;
      }
    }
    // The bar fills over 6 s of game time: 360 frames at 60 a second, then the switch.
    EXPECT_GE(gameLoadedAt, 360) << "start " << start;
    // Five frames of slack are allowed for the switch itself. The 420 frames of the run leave at
    // least 55 more for the level to start.
    EXPECT_LE(gameLoadedAt, 365) << "start " << start;
    EXPECT_TRUE(levelStarted) << "start " << start;
    EXPECT_TRUE(counted) << "start " << start;
  }
}

// A store left by something else than this game: values past an int, a date that is not UTF-8,
// records and the reset marker of the wrong kind, a table without its key. The game starts, the
// trace stays readable, and no stored record is replaced without a backup.
TEST_F(HeadlessRunTest, AHostileStoreStartsTheGameAndLosesNothing) {
  // SQLite creates a missing database file but not a missing folder.
  fs::create_directories(dir.Path() + "/data");
  const std::string store = dir.Path() + "/data/prefs.sqlite3";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  // The value column has no declared type, so SQLite keeps each value in the kind it was inserted
  // as: 77 stays a number and 'zero' stays text. CAST from a blob to TEXT doesn't check the
  // encoding, which is how bytes that are not UTF-8 get in as text.
  const char* setup =
      "CREATE TABLE prefs (key TEXT, value);"
      "INSERT INTO prefs VALUES ('AppOpenCount', 9223372036854775807),"
      "('LoginDay', 9223372036854775807), ('LastLogin', CAST(X'32303236FFFE' AS TEXT)),"
      "('Data163920210421', 'zero'), ('org.flingblade.game.gamedata', 77),"
      "('org.flingblade.game.gamestats', CAST(X'7BFF7D' AS TEXT));";
  ASSERT_EQ(sqlite3_exec(db, setup, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Closed before the game starts, so the test holds no connection to the store while the game
  // uses it.
  sqlite3_close(db);

  const std::string trace = dir.Path() + "/t.jsonl";
  RunResult run = RunGame(Headless("--frames 30 --trace " + trace));
  ASSERT_EQ(run.status, 0) << run.output;
  std::string warnings;
  for (const auto& line : ReadTrace(trace)) {  // every line parses
    if (line["kind"] == "pref_written" && line["key"] == "AppOpenCount") {
      EXPECT_EQ(line["value"], 2147483647) << "the count stays at the top, it does not wrap";
    }
    if (line["kind"] == "log") warnings += line["message"].get<std::string>() + "\n";
  }
  // The first text quotes the number as stored, the second the value after it was cut down to the
  // top of an int: LoginDay was stored as 9223372036854775807 too.
  for (const char* expected :
       {"AppOpenCount = 9223372036854775807 does not fit",
        "LoginDay = 2147483647 is not a day 0..6",
        "Reset marker Data163920210421 is not stored as a whole number",
        "org.flingblade.game.gamedata is stored as a number", "has no primary key on key"}) {
    EXPECT_NE(warnings.find(expected), std::string::npos) << expected << " in\n" << warnings;
  }
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  const auto stored = [db](const char* sql) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    std::string text = "<none>";
    if (sqlite3_step(query) == SQLITE_ROW && sqlite3_column_text(query, 0)) {
      text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    }
    sqlite3_finalize(query);
    return text;
  };
  EXPECT_EQ(stored("SELECT value FROM prefs WHERE key = 'org.flingblade.game.gamedata.backup'"),
            "77");
  EXPECT_EQ(stored("SELECT value FROM prefs WHERE key = 'org.flingblade.game.gamestats.backup'"),
            "{\xff}");
  // Without a primary key the table itself would accept a second row for the same key, so this
  // checks that writing the count replaced the old row.
  EXPECT_EQ(stored("SELECT COUNT(*) FROM prefs WHERE key = 'AppOpenCount'"), "1");
  sqlite3_close(db);
}

// The monkey's touches go through the real input path and reach the game's controls; a seed
// replays the same run, so whatever it finds can be played again.
TEST_F(HeadlessRunTest, TheMonkeyTouchesTheScreensAndReplaysFromItsSeed) {
  std::string traces[2];
  // Each run has a data folder of its own, so the second can't be swayed by settings or progress
  // the first one saved. Only the seed, 5, links the two.
  for (int run = 0; run < 2; ++run) {
    const std::string trace = dir.Path() + "/monkey" + std::to_string(run) + ".jsonl";
    RunResult result = RunGame("--headless --testing --monkey 5 --seconds 60 --data-dir " +
                               dir.Path() + "/monkey" + std::to_string(run) + " --trace " + trace);
    ASSERT_EQ(result.status, 0) << result.output;
    traces[run] = ReadFile(trace);
  }
  EXPECT_EQ(traces[0], traces[1]);
  const size_t summary = traces[0].find("Monkey: 1.0 minutes of game time");
  ASSERT_NE(summary, std::string::npos);
  // The search starts at the summary, so an earlier mention of a GameUI control in the trace
  // doesn't count.
  EXPECT_NE(traces[0].find("Game: GameUI/", summary), std::string::npos)
      << "the game scene's controls were touched";
  EXPECT_NE(traces[0].find("\"kind\":\"pref_written\",\"key\":\"IsMusicOn\""), std::string::npos)
      << "a setting was changed through its button";
}

}  // namespace
