// The solver on the first level: the same win whatever the number of runs at once, stored so
// that it reads back as written and replays to the same win.

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tools/levels/HeadlessPlay.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SolutionFiles.h"

namespace flingblade::levels {
namespace {

TEST(LevelSolver, FindsTheSameWinWithAnyNumberOfJobsAndItReplays) {
  const PlaySetup setup{std::string(FLINGBLADE_BINARY_DIR) + "/game", "", 1};
  Solution found[2];
  const int jobs[2] = {1, 8};
  for (int i = 0; i < 2; ++i) {
    SolverSettings settings;
    settings.jobs = jobs[i];
    settings.maxThrows = 1;
    found[i] = LevelSolver(setup, settings).Solve(1);
    ASSERT_TRUE(found[i].found) << "jobs " << jobs[i];
  }
  EXPECT_EQ(found[0].runs, found[1].runs);
  EXPECT_EQ(found[0].script, found[1].script);
  EXPECT_EQ(found[0].winFrame, found[1].winFrame);

  engine::testing::TempDir folder;
  const Solution& win = found[0];
  std::string error;
  ASSERT_TRUE(WriteSolution(
      folder.Path(),
      {1, 1, win.startFrame, win.winFrame, win.runs, win.throws, win.script, win.bankedOff, 0},
      error))
      << error;
  StoredSolution stored;
  ASSERT_TRUE(ReadSolution(folder.Path(), 1, stored, error)) << error;
  EXPECT_EQ(stored.script, win.script);
  ASSERT_EQ(stored.throws.size(), win.throws.size());
  EXPECT_EQ(stored.throws[0].angle, win.throws[0].angle);
  EXPECT_EQ(stored.runs, win.runs);

  const PlayOutcome replay =
      PlayLevel(setup, 1, stored.script.back()["frame"].get<long long>() + 300, stored.script);
  EXPECT_TRUE(replay.won);
  EXPECT_EQ(replay.endFrame, win.winFrame);
}

// A win that must also hold under other seeds costs one run per seed and, where the game's random
// choices do not decide it, is the same win; its figures say which seeds it was held to.
TEST(LevelSolver, AWinHeldToOtherSeedsIsPlayedUnderEachOfThem) {
  const PlaySetup setup{std::string(FLINGBLADE_BINARY_DIR) + "/game", "", 1};
  SolverSettings settings;
  settings.jobs = 4;
  settings.maxThrows = 1;
  const Solution plain = LevelSolver(setup, settings).Solve(1);
  settings.alsoSeeds = 2;
  const Solution held = LevelSolver(setup, settings).Solve(1);
  ASSERT_TRUE(plain.found);
  ASSERT_TRUE(held.found);
  EXPECT_EQ(held.script, plain.script);
  EXPECT_EQ(held.runs, plain.runs + 2);

  engine::testing::TempDir folder;
  std::string error;
  ASSERT_TRUE(WriteSolution(folder.Path(),
                            {1, 1, held.startFrame, held.winFrame, held.runs, held.throws,
                             held.script, held.bankedOff, settings.alsoSeeds},
                            error))
      << error;
  StoredSolution stored;
  ASSERT_TRUE(ReadSolution(folder.Path(), 1, stored, error)) << error;
  EXPECT_EQ(stored.alsoSeeds, 2);
}

}  // namespace
}  // namespace flingblade::levels
