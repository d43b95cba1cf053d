// Recordings of whole runs of the game executable: a recorded play of level 1 (the launch ad
// closed on its x, a throw that wins) replays headless to the same trace and the same state
// hashes; a recording tampered with says where it diverged; a replay never touches saved data.
// Also the options a player starts the game with: --level, --scene Game, and no display.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {
namespace {

// Line ends are dropped, and Write puts them back. A file that can't be opened gives an empty
// list.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Replaces a file already at that path, and the stream closes on return, so the game can be
// started on the file right after.
void Write(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  for (const std::string& line : lines) out << line << '\n';
}

// The lines of the trace that tell what happened in the game: throws, strikes, kills, the stage.
std::vector<std::string> Story(const std::vector<nlohmann::json>& trace) {
  // Whole lines are kept, frame and time stamps included, so two equal stories had the same events
  // on the same frames in the same order.
  std::vector<std::string> story;
  for (const auto& line : trace) {
    const std::string kind = line.value("kind", "");
    if (kind == "throw" || kind == "strike" || kind == "stage" || kind == "player_killed" ||
        kind == "ad_callback") {
      story.push_back(line.dump());
    }
  }
  return story;
}

// The result points into the caller's trace, which must be kept in a variable for as long as the
// pointer is used. It is null when no line has that kind.
const nlohmann::json* FindKind(const std::vector<nlohmann::json>& trace, const std::string& kind) {
  for (const auto& line : trace) {
    if (line.value("kind", "") == kind) return &line;
  }
  return nullptr;
}

// Record leaves three things in the test's folder that the tests come back to: the recording, the
// trace of the recorded run, and the player folder with its saved data.
class ReplayRunTest : public ::testing::Test {
 protected:
  // Records the level 1 winning script from a fresh start; the recording's path.
  std::string Record() {
    const std::string recording = dir.Path() + "/play.rec.jsonl";
    const RunResult run =
        RunGame("--headless --seed 9 --data-dir " + dir.Path() + "/player --frames 520 --input " +
                FLINGBLADE_SOURCE_DIR + "/tests/app/data/level1_slice_win.jsonl --record " +
                recording + " --trace " + dir.Path() + "/recorded.trace.jsonl");
    EXPECT_EQ(run.status, 0) << run.output;
    return recording;
  }
  // Only the recording is passed. Seed, frame count and data folder are left out, and naming the
  // player's data folder would have the replay refused.
  RunResult Replay(const std::string& recording, const std::string& trace) {
    return RunGame("--headless --input " + recording + " --trace " + trace);
  }
  engine::testing::TempDir dir;
};

TEST_F(ReplayRunTest, ARecordedPlayReplaysToTheSameStoryAndHashes) {
  const std::string recording = Record();
  const std::vector<std::string> lines = Lines(recording);
  // A header line, then at least one line for each of the 520 frames.
  ASSERT_GT(lines.size(), 520u);
  const nlohmann::json header = nlohmann::json::parse(lines.front());
  EXPECT_EQ(header["seed"], 9);
  EXPECT_EQ(header["size"], nlohmann::json::array({1080, 1920}));
  // The tap that closed the launch ad was the ad's, and it is in the recording all the same.
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), R"({"frame":300,"type":"down","x":994.0,"y":1834.0})"),
      lines.end());

  const std::string trace = dir.Path() + "/replayed.trace.jsonl";
  const RunResult replay = Replay(recording, trace);
  ASSERT_EQ(replay.status, 0) << replay.output;
  const auto recorded = ReadTrace(dir.Path() + "/recorded.trace.jsonl");
  const auto replayed = ReadTrace(trace);
  // Without a throw in the recorded run, the comparison below could pass on two stories in which
  // little happened.
  ASSERT_TRUE(FindKind(recorded, "throw")) << "the script throws";
  EXPECT_EQ(Story(replayed), Story(recorded));
  const nlohmann::json* matched = FindKind(replayed, "replay");
  ASSERT_TRUE(matched);
  EXPECT_EQ((*matched)["event"], "matched");
  // 520 / 60 rounds down to 8: the hashes fall on frames 60, 120 and so on up to 480.
  EXPECT_EQ((*matched)["hashes"], 8) << "a hash each 60 of the 520 frames";
}

TEST_F(ReplayRunTest, ATamperedRecordingSaysWhereItDiverged) {
  const std::vector<std::string> lines = Lines(Record());
  struct Case {
    const char* what;
    std::string from, to;
    long long firstHashAfter;
  };
  // A change on frame 430 comes after the hash at 420, so the next one, at 480, is the first that
  // can show it.
  const Case cases[] = {
      {"a frame's time", R"({"frame":430,"dt":0.016666666666666666})", R"({"frame":430,"dt":0.02})",
       480},
      {"a touch's position", R"({"frame":430,"type":"down","x":400.0,"y":900.0})",
       R"({"frame":430,"type":"down","x":420.0,"y":900.0})", 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy of the recording, so exactly one line differs from what
    // was recorded.
    std::vector<std::string> tampered = lines;
    // The whole line has to match, so these texts must follow the recorder's own spelling, down to
    // the key order and the digits of dt.
    auto it = std::find(tampered.begin(), tampered.end(), c.from);
    ASSERT_NE(it, tampered.end()) << c.from;
    *it = c.to;
    const std::string path = dir.Path() + "/tampered.jsonl";
    Write(path, tampered);
    const std::string trace = dir.Path() + "/tampered.trace.jsonl";
    const RunResult replay = Replay(path, trace);
    // Status 3 sets a diverged replay apart from a refused start, which gives 2, and from a
    // missing display, which gives 1.
    EXPECT_EQ(replay.status, 3) << replay.output;
    EXPECT_NE(replay.output.find("Replay diverged at frame " + std::to_string(c.firstHashAfter)),
              std::string::npos)
        << replay.output;
    const auto replayed = ReadTrace(trace);
    const nlohmann::json* diverged = FindKind(replayed, "replay");
    ASSERT_TRUE(diverged);
    EXPECT_EQ((*diverged)["event"], "diverged");
    EXPECT_EQ((*diverged)["at_frame"], c.firstHashAfter);
  }
}

TEST_F(ReplayRunTest, AReplayKeepsOffSavedDataAndTellsOfAnotherBuild) {
  // Recording first also creates the player folder with its store, which the refused run is then
  // pointed at.
  std::vector<std::string> lines = Lines(Record());
  // Into a folder that holds a player's store: refused, the store untouched.
  const RunResult refused = RunGame("--headless --data-dir " + dir.Path() + "/player --input " +
                                    dir.Path() + "/play.rec.jsonl");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find("a replay starts from the recording's saved data"),
            std::string::npos)
      << refused.output;

  nlohmann::json header = nlohmann::json::parse(lines.front());
  // Only the build in the header changes; the frames, touches and hashes stay as recorded. The
  // replay therefore still matches and ends with 0, and the difference is merely reported.
  header["build"] = "0123456789abcdef";
  lines.front() = header.dump();
  Write(dir.Path() + "/other.jsonl", lines);
  const RunResult other = Replay(dir.Path() + "/other.jsonl", dir.Path() + "/other.trace.jsonl");
  EXPECT_EQ(other.status, 0) << "this very build replays it all the same";
  EXPECT_NE(other.output.find("recorded by another build of the game (0123456789abcdef"),
            std::string::npos)
      << other.output;
}

// Three separate starts, each with its own data folder, so the level reached in one can't carry
// over to the next.
TEST_F(ReplayRunTest, StartOptionsLevelSceneAndNoDisplay) {
  const std::string trace = dir.Path() + "/level3.jsonl";
  RunResult run = RunGame("--headless --testing --level 3 --frames 400 --data-dir " + dir.Path() +
                          "/a --trace " + trace);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto levelTrace = ReadTrace(trace);
  // The first stage line tells which level the run began with.
  const nlohmann::json* started = FindKind(levelTrace, "stage");
  ASSERT_TRUE(started);
  EXPECT_EQ((*started)["level"], 3);
  EXPECT_EQ((*started)["template"], "Level_3");

  const std::string direct = dir.Path() + "/game.jsonl";
  run = RunGame("--headless --testing --scene Game --frames 30 --data-dir " + dir.Path() +
                "/b --trace " + direct);
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> scenes;
  bool levelStarted = false;
  for (const auto& line : ReadTrace(direct)) {
    if (line["kind"] == "scene_loaded") scenes.push_back(line["scene"]);
    levelStarted = levelStarted || (line["kind"] == "stage" && line["event"] == "level_started");
  }
  // The full list is compared, so passing through any other scene, before or after, would fail.
  EXPECT_EQ(scenes, std::vector<std::string>{"Game"}) << "no bounce to the splash";
  EXPECT_TRUE(levelStarted);

  // Started without --headless, and with the display variables removed from its environment.
  // SDL_VIDEODRIVER goes as well, since a driver chosen there by the machine running the tests
  // could let the game start without a display.
  run = RunGame("--frames 5 --data-dir " + dir.Path() + "/c",
                "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("there is no display to show it on"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace flingblade::testing
