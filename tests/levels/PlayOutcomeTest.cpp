// What a run's trace tells of the bank shots in it: a strike counts as banked when the blade met
// a wall, floor or ceiling since it was last thrown, and not when it only met a prop, an enemy's
// shot or nothing at all. The stored wins of the levels built for a bank shot, played, are such
// strikes.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tools/levels/HeadlessPlay.h"
#include "tools/levels/SolutionFiles.h"

namespace flingblade::levels {
namespace {

struct BankCase {
  const char* name;
  std::vector<std::string> lines;  // trace lines after the level's start
  std::vector<std::string> bankedOff;
};

std::string Contact(const std::string& object, const std::string& layer) {
  return R"({"frame": 10, "kind": "weapon_contact", "object": ")" + object + R"(", "layer": ")" +
         layer + R"(", "point": [0, 0]})";
}

const std::string kThrow = R"({"frame": 5, "kind": "throw"})";
const std::string kStrike = R"({"frame": 20, "kind": "strike", "body": "Enemy_0"})";

TEST(PlayOutcome, TellsBankedStrikesFromDirectOnes) {
  const BankCase cases[] = {
      {"straight to the target", {kThrow, kStrike}, {}},
      {"off the far wall", {kThrow, Contact("WellFar", "Wall"), kStrike}, {"WellFar"}},
      {"the first wall met is the one named",
       {kThrow, Contact("Ceiling", "Wall"), Contact("WellFar", "Wall"), kStrike, kStrike},
       {"Ceiling", "Ceiling"}},
      {"off an obstacle", {kThrow, Contact("Tower", "Obstacle"), kStrike}, {"Tower"}},
      {"a landing before the next throw is no bank",
       {kThrow, Contact("Ground", "Wall"), kThrow, kStrike},
       {}},
      {"a prop or an enemy's shot is no wall",
       {kThrow, Contact("Box_0", "Default"), Contact("BossBall", "Thrown"), kStrike},
       {}},
  };
  for (const BankCase& c : cases) {
    engine::testing::TempDir folder;
    const std::string path = folder.Path() + "/trace.jsonl";
    {
      std::ofstream out(path);
      out << R"({"frame": 1, "kind": "stage", "event": "level_started", "level": 9})"
          << "\n";
      for (const std::string& line : c.lines) out << line << "\n";
    }
    EXPECT_EQ(ReadOutcome(path).bankedOff, c.bankedOff) << c.name;
  }
}

// These levels are built so that no straight throw wins them (level_solve --direct finds none):
// each stored solution must win by a bank shot, off what its figures name.
TEST(PlayOutcome, TheBankShotLevelsAreWonByABankShot) {
  const struct {
    int level;
    const char* name;
  } cases[] = {
      {9, "the well beyond the pit, under a ceiling"},
      {21, "the well behind a parapet at the end of a low corridor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoredSolution stored;
    std::string error;
    ASSERT_TRUE(ReadSolution(std::string(FLINGBLADE_SOURCE_DIR) + "/assets/solutions", c.level,
                             stored, error))
        << error;
    const PlaySetup setup{std::string(FLINGBLADE_BINARY_DIR) + "/game", "", stored.seed};
    const PlayOutcome outcome = PlayLevel(
        setup, c.level, stored.script.back()["frame"].get<long long>() + 300, stored.script);
    EXPECT_TRUE(outcome.won);
    EXPECT_FALSE(outcome.bankedOff.empty());
    EXPECT_EQ(outcome.bankedOff, stored.bankedOff);
  }
}

}  // namespace
}  // namespace flingblade::levels
