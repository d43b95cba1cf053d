// The first level with a glass pane between the player and the enemy (a test template,
// tests/data/breakables/GlassLevel.json), played by the game executable with the first level's
// committed winning throw: the blade shatters the pane on its way, flies on through the shards,
// cuts the enemy and wins.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {
namespace {

TEST(GlassLevelRunTest, TheThrowShattersThePaneOnItsWayToTheEnemyAndWins) {
  engine::testing::TempDir dir;
  const std::string source = FLINGBLADE_SOURCE_DIR;
  const std::string assets =
      AssetsWithLevel(dir.Path(), source + "/tests/data/breakables/GlassLevel.json");
  const std::string trace = dir.Path() + "/trace.jsonl";
  const RunResult result =
      RunGame("--headless --level 1 --data-dir " + dir.Path() + "/data" + " --assets-dir " +
              assets + " --input " + source +
              "/tests/app/data/level1_slice_win.jsonl --frames 600" + " --trace " + trace);
  ASSERT_EQ(result.status, 0) << result.output;

  long long shattered = -1, cut = -1, won = -1;
  for (const auto& line : ReadTrace(trace)) {
    const long long frame = line["frame"];
    if (shattered < 0 && line["kind"] == "sound" && line["clip"] == "glass_break")
      shattered = frame;
    if (cut < 0 && line["kind"] == "strike" && line["cut"] == true) cut = frame;
    if (line["kind"] == "stage" && line["event"] == "level_ended") {
      EXPECT_EQ(line["won"], true) << line.dump();
      won = frame;
    }
  }
  ASSERT_GE(shattered, 0) << "the pane never broke";
  ASSERT_GE(cut, 0) << "the enemy was not cut";
  EXPECT_LT(shattered, cut) << "the pane breaks on the way to the enemy";
  EXPECT_EQ(won, cut);
}

}  // namespace
}  // namespace flingblade::testing
