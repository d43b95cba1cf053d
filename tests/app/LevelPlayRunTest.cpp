// Levels played with the mouse, headless, through the committed pointer scripts in
// tests/app/data: on the first level a throw that cuts the enemy in two and wins, a throw that
// lands the player before a swordsman who cuts him down, and a throw off the edge of the level;
// on the eighteenth, behind cover, a landing in a thrower's sight, whose thrown weapon kills the
// player.

#include <gtest/gtest.h>

#include <string>

#include "flow/Constants.h"
#include "flow/PreferenceKeys.h"
#include "platform/core/PreferenceStore.h"
#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {

class LevelPlayRunTest : public ::testing::Test {
 protected:
  // A player who has reached this level, which the game then starts at.
  void Reached(const std::string& script, int level) {
    ASSERT_TRUE(engine::PreferenceStore::Open(dir.Path() + "/" + script));
    engine::PreferenceStore::SetString(Constants::PackageName + ".gamedata",
                                       "{\"LevelIndex\": " + std::to_string(level) + "}");
    engine::PreferenceStore::SetInt(PreferenceKeys::ResetMarker, 0);
    engine::PreferenceStore::Close();
  }
  // The trace of a run of the script from its data folder (a fresh start: the first level).
  std::vector<nlohmann::json> Play(const std::string& script, int frames) {
    const std::string trace = dir.Path() + "/" + script + ".trace.jsonl";
    const RunResult run =
        RunGame("--headless --data-dir " + dir.Path() + "/" + script + " --frames " +
                std::to_string(frames) + " --input " + std::string(FLINGBLADE_SOURCE_DIR) +
                "/tests/app/data/" + script + ".jsonl --trace " + trace);
    EXPECT_EQ(run.status, 0) << run.output;
    return ReadTrace(trace);
  }
  static const nlohmann::json* First(const std::vector<nlohmann::json>& trace,
                                     const std::string& kind) {
    for (const auto& line : trace) {
      if (line["kind"] == kind) return &line;
    }
    return nullptr;
  }
  static const nlohmann::json* LevelEnd(const std::vector<nlohmann::json>& trace) {
    for (const auto& line : trace) {
      if (line["kind"] == "stage" && line["event"] == "level_ended") return &line;
    }
    return nullptr;
  }
  engine::testing::TempDir dir;
};

TEST_F(LevelPlayRunTest, OneThrowCutsTheEnemyInTwoAndWins) {
  const auto trace = Play("level1_slice_win", 520);
  const nlohmann::json* strike = First(trace, "strike");
  ASSERT_TRUE(strike);
  EXPECT_EQ((*strike)["cut"], true) << strike->dump();
  const nlohmann::json* end = LevelEnd(trace);
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["won"], true);
  EXPECT_EQ((*end)["level"], 1);
  EXPECT_EQ((*end)["frame"], (*strike)["frame"]) << "the one enemy's death ends the level";
}

TEST_F(LevelPlayRunTest, LandingBeforeTheSwordsmanLosesTheLevel) {
  const auto trace = Play("level1_melee_loss", 700);
  const nlohmann::json* end = LevelEnd(trace);
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["won"], false);
  EXPECT_FALSE(First(trace, "strike")) << "the enemy was never struck";
  bool deadSound = false;
  for (const auto& line : trace) deadSound = deadSound || line.value("clip", "") == "lose";
  EXPECT_TRUE(deadSound);
}

TEST_F(LevelPlayRunTest, AWeaponThrownOffTheLevelLosesIt) {
  const auto trace = Play("level1_throw_off", 700);
  const nlohmann::json* end = LevelEnd(trace);
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["won"], false);
  bool said = false;
  for (const auto& line : trace) {
    said = said || line.value("message", "").find("weapon fell out") != std::string::npos;
  }
  EXPECT_TRUE(said);
}

TEST_F(LevelPlayRunTest, AThrowersWeaponKillsThePlayerInItsSight) {
  Reached("level18_thrown_weapon_loss", 18);
  const auto trace = Play("level18_thrown_weapon_loss", 700);
  const nlohmann::json* started = First(trace, "stage");
  ASSERT_TRUE(started);
  EXPECT_EQ((*started)["level"], 18);
  const nlohmann::json* thrown = First(trace, "enemy_throw");
  const nlohmann::json* killed = First(trace, "player_killed");
  const nlohmann::json* end = LevelEnd(trace);
  ASSERT_TRUE(thrown && killed && end);
  EXPECT_EQ((*end)["won"], false);
  EXPECT_LT((*thrown)["frame"], (*killed)["frame"]);
  EXPECT_EQ((*killed)["frame"], (*end)["frame"]);
  // The copy flies at 10 units a second from the thrower, about 9 units away.
  EXPECT_GT((*killed)["frame"].get<int>() - (*thrown)["frame"].get<int>(), 30);
}

}  // namespace flingblade::testing
