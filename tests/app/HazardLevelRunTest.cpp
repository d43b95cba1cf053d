// Hazard levels played to their end by the game executable with the committed pointer scripts
// of tests/data/hazards: a boss won through its three hits by the thrown weapon, coming back at
// its two spawn points in between, a bomb chain that clears a level, and a cannon ball and a saw
// that each lose one.
//
// The levels are test templates, not shipped ones: each run gets an assets folder that is the
// game's own with its StageLevel folder swapped for one holding the level under test as
// Level_1. FLINGBLADE_SCREENSHOT_DIR, when set, also keeps a picture of each run there at a
// chosen frame (docs/ has them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {
namespace {

namespace fs = std::filesystem;

// A picture taken offset frames after the first trace line that names anchor: a log message,
// a sound's clip or a stage event. Anchored on the run itself, so a change elsewhere in the game
// that shifts the run's timing does not leave the picture on the wrong moment.
struct Picture {
  const char* name;
  const char* anchor;
  int offset;
};

struct LevelRun {
  const char* level;   // in tests/data/hazards
  const char* script;  // in tests/data/hazards
  int frames;
  bool won;
  std::vector<std::string> logged;  // each once, before the level ends
  bool blastEnds;                   // an explosion sounds in the frame the level ends
  std::vector<Picture> pictures;
};

class HazardLevelRunTest : public ::testing::TestWithParam<LevelRun> {
 protected:
  // The game's assets with the level under test as its only template.
  std::string AssetsWith(const std::string& level) {
    return AssetsWithLevel(dir.Path(), Data(level));
  }
  static std::string Data(const std::string& file) {
    return (fs::path(FLINGBLADE_SOURCE_DIR) / "tests/data/hazards" / file).string();
  }
  std::string Arguments(const std::string& assets, const std::string& script, int frames,
                        const std::string& data) const {
    return "--headless --level 1 --data-dir " + data + " --assets-dir " + assets + " --input " +
           Data(script) + " --frames " + std::to_string(frames);
  }

  engine::testing::TempDir dir;
};

TEST_P(HazardLevelRunTest, TheLevelEndsAsItsHazardsDecide) {
  const LevelRun& run = GetParam();
  const std::string assets = AssetsWith(run.level);
  const std::string trace = dir.Path() + "/trace.jsonl";
  const RunResult result = RunGame(Arguments(assets, run.script, run.frames, dir.Path() + "/data") +
                                   " --trace " + trace);
  ASSERT_EQ(result.status, 0) << result.output;

  std::vector<std::string> missing = run.logged;
  int endings = 0;
  long long lastBlast = -1;
  int bombs = 0, heavyImpacts = 0;
  const std::vector<nlohmann::json> lines = ReadTrace(trace);
  for (const auto& line : lines) {
    if (line["kind"] == "haptic" && line["pattern"] == "HeavyImpact") ++heavyImpacts;
    if (line["kind"] == "log" &&
        line["message"].get<std::string>().find("' goes off") != std::string::npos) {
      ++bombs;
    }
    if (line["kind"] == "sound" && line["clip"] == "explosion") lastBlast = line["frame"];
    if (line["kind"] == "log" && endings == 0) {
      auto found = std::find(missing.begin(), missing.end(), line["message"].get<std::string>());
      if (found != missing.end()) missing.erase(found);
    }
    if (line["kind"] == "stage" && line["event"] == "level_ended") {
      ++endings;
      EXPECT_EQ(line["won"], run.won) << line.dump();
      EXPECT_EQ(lastBlast == line["frame"].get<long long>(), run.blastEnds) << line.dump();
      EXPECT_TRUE(missing.empty()) << "not before the end: " << missing.front();
    }
  }
  EXPECT_EQ(endings, 1) << "the level ends once";
  EXPECT_EQ(heavyImpacts, bombs) << "every bomb shakes the phone once; cannon balls do not";

  if (const char* keep = std::getenv("FLINGBLADE_SCREENSHOT_DIR")) {
    for (const Picture& picture : run.pictures) {
      long long frame = -1;
      for (const auto& line : lines) {
        for (const char* key : {"message", "clip", "event"}) {
          if (frame < 0 && line.contains(key) && line[key] == picture.anchor) frame = line["frame"];
        }
      }
      ASSERT_GE(frame, 0) << picture.anchor;
      const std::string file = std::string(keep) + "/" + picture.name + ".png";
      const int frames = static_cast<int>(frame) + picture.offset;
      const RunResult shot =
          RunGame(Arguments(assets, run.script, frames, dir.Path() + "/data-" + picture.name) +
                  " --screenshot " + file);
      EXPECT_EQ(shot.status, 0) << shot.output;
      EXPECT_GT(fs::file_size(file), 10000u) << picture.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HazardLevelRunTest,
    ::testing::Values(LevelRun{"BossLevel.json",
                               "boss-hits.jsonl",
                               1400,
                               true,
                               {"boss 'Boss' is hit; 2 to go", "boss 'Boss' is hit; 1 to go",
                                "boss 'Boss' is hit; 0 to go"},
                               false,
                               {{"boss-warning", "button_click", 40},
                                {"boss-shield", "boss 'Boss' is hit; 2 to go", 212}}},
                      LevelRun{"BombChainLevel.json",
                               "bomb-chain.jsonl",
                               700,
                               true,
                               // One throw, one bomb: it sets off the next, and that one the last.
                               {"bomb 'Bomb_0' goes off", "bomb 'Bomb_1' goes off",
                                "bomb 'Bomb_2' goes off"},
                               true,
                               {{"explosion", "bomb 'Bomb_0' goes off", 8}}},
                      // The second touch puts the body onto the weapon, in front of the cannon.
                      LevelRun{"CannonLevel.json",
                               "cannon-shot.jsonl",
                               900,
                               false,
                               {},
                               true,
                               {{"cannon-firing", "level_ended", -12}}},
                      LevelRun{"SawLevel.json",
                               "start-only.jsonl",
                               700,
                               false,
                               {},
                               false,
                               {{"saw", "level_ended", -10}}}),
    [](const ::testing::TestParamInfo<LevelRun>& info) {
      std::string name = info.param.level;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace flingblade::testing
