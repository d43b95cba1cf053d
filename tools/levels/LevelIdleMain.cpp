// level_idle: waits on every level (or those asked for) from a fresh start, touching nothing,
// and exits 1 when a level is lost, or cannot be played, before the wait is over.

#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/levels/IdleCheck.h"
#include "tools/levels/LevelCheck.h"

int main(int argc, char** argv) {
  using namespace flingblade::levels;
  CLI::App app{"Checks that a player who waits on a level, touching nothing, does not lose it"};
  std::vector<int> levels;
  PlaySetup setup;
  setup.game = FLINGBLADE_GAME;
  setup.assetsDir = FLINGBLADE_SOURCE_ASSETS;
  double seconds = 120;
  int jobs = 8;
  app.add_option("levels", levels, "level numbers (default: all up to LevelLimit)")
      ->check(CLI::Range(1, 1000));
  app.add_option("--seconds", seconds, "game time waited after the level starts")
      ->check(CLI::Range(1.0, 3600.0));
  app.add_option("--assets-dir", setup.assetsDir, "folder of the game's assets")
      ->check(CLI::ExistingDirectory);
  app.add_option("--game", setup.game, "the game executable")->check(CLI::ExistingFile);
  app.add_option("--seed", setup.seed, "seed of every run");
  app.add_option("--jobs", jobs, "game runs at once")->check(CLI::Range(1, 64));
  CLI11_PARSE(app, argc, argv);

  // Levels named on the command line are taken as they come, without reading the game scene, so a
  // number past LevelLimit is still tried and a repeated one runs twice.
  if (levels.empty()) {
    LevelFrame frame;
    std::string error;
    if (!ReadLevelFrame(setup.assetsDir, frame, error)) {
      std::printf("scenes/Game.json: %s\n", error.c_str());
      return 1;
    }
    for (int level = 1; level <= frame.levelLimit; ++level) levels.push_back(level);
  }
  // One slot per run, sized before the first run starts: each run writes only its own index, so
  // the runs need no lock and the verdicts print in the order asked for, whichever ends first.
  std::vector<IdleVerdict> verdicts(levels.size());
  RunAtOnce(static_cast<int>(levels.size()), jobs, [&](int i) {
    verdicts[static_cast<size_t>(i)] = WaitOnLevel(setup, levels[static_cast<size_t>(i)], seconds);
  });

  int failures = 0;
  // The seconds given here must be those the runs waited, since each verdict is described and
  // judged against them. With 5 levels and 2 failures the last line reads 3 of 5 and the exit code
  // is 1.
  for (const IdleVerdict& verdict : verdicts) {
    std::printf("%s\n", Describe(verdict, seconds).c_str());
    failures += verdict.Passed(seconds) ? 0 : 1;
  }
  std::printf("level_idle: %d of %zu levels outlast a wait of %g s\n",
              static_cast<int>(levels.size()) - failures, levels.size(), seconds);
  return failures == 0 ? 0 : 1;
}
