// level_solve: finds a winning pointer script for each level asked for and stores it with the
// solver's figures in the solutions folder. With --direct it only tells whether a level can be
// won without a bank shot, and stores nothing.

#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/levels/LevelSolver.h"
#include "tools/levels/SolutionFiles.h"

namespace {

// Flushes after each line, because stdout is usually block buffered when it goes to a pipe or file
// and the progress of a long search would otherwise show up late. It is a plain function so that
// it can be passed to Solve as its log pointer.
void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace flingblade::levels;
  CLI::App app{"Finds a winning throw sequence for levels of the game"};
  std::vector<int> levels;
  std::string out = FLINGBLADE_SOURCE_DIR "/assets/solutions";
  PlaySetup setup;
  setup.game = FLINGBLADE_GAME;
  SolverSettings settings;
  app.add_option("levels", levels, "level numbers")->required()->check(CLI::Range(1, 1000));
  app.add_option("--out", out, "folder of the solutions")->check(CLI::ExistingDirectory);
  app.add_option("--game", setup.game, "the game executable")->check(CLI::ExistingFile);
  app.add_option("--assets-dir", setup.assetsDir, "folder of the game's assets");
  app.add_option("--seed", setup.seed, "seed of every run");
  app.add_option("--jobs", settings.jobs, "game runs at once")->check(CLI::Range(1, 64));
  app.add_option("--max-throws", settings.maxThrows, "longest sequence tried")
      ->check(CLI::Range(1, 6));
  app.add_flag("--direct", settings.directOnly,
               "count only strikes of a blade that met no wall, floor or ceiling on its way, and "
               "store nothing");
  app.add_option("--also-seeds", settings.alsoSeeds,
                 "count a win only when the same throws also win under this many seeds after "
                 "--seed")
      ->check(CLI::Range(0, 16));
  CLI11_PARSE(app, argc, argv);

  int unsolved = 0;
  LevelSolver solver(setup, settings);
  for (int level : levels) {
    const Solution found = solver.Solve(level, Print);
    const std::string name = "Level_" + std::to_string(level);
    // A level without a win does not stop the run: it is counted for the exit code and the search
    // moves on to the next level asked for.
    if (!found.found) {
      Print(name + ": no " + (settings.directOnly ? "direct " : "") + "win found after " +
            std::to_string(found.runs) + " runs");
      ++unsolved;
      continue;
    }
    // Joins the throws in playing order, for example "40 deg 330 px after 30 frames; 90 deg 450 px
    // after 100 frames". The casts to int lose nothing, as the solver tries only whole degrees and
    // lengths.
    std::string throws;
    for (const Throw& t : found.throws) {
      throws += (throws.empty() ? "" : "; ") + std::to_string(static_cast<int>(t.angle)) + " deg " +
                std::to_string(static_cast<int>(t.length)) + " px after " + std::to_string(t.wait) +
                " frames";
    }
    std::string banks;
    for (const std::string& wall : found.bankedOff) banks += ", a strike off " + wall;
    const std::string won = name + ": won with " + std::to_string(found.throws.size()) +
                            " throw(s) (" + throws + ") after " + std::to_string(found.runs) +
                            " runs, at frame " + std::to_string(found.winFrame) + banks;
    // Leaves before anything is written, so a direct win never replaces a stored solution. It is
    // not counted as unsolved, so the exit code is 0 when every level has a direct win.
    if (settings.directOnly) {
      Print(won);
      continue;
    }
    // Filled by position, so the values must keep the order of StoredSolution's fields. The seed
    // goes in with the script because level_replay plays the script under the stored seed.
    StoredSolution stored{level,          setup.seed,      found.startFrame,
                          found.winFrame, found.runs,      found.throws,
                          found.script,   found.bankedOff, settings.alsoSeeds};
    std::string error;
    // A win that cannot be stored counts as unsolved and prints the error in place of the win, so
    // in this mode a printed win means that WriteSolution succeeded.
    if (!WriteSolution(out, stored, error)) {
      Print(error);
      ++unsolved;
      continue;
    }
    Print(won);
  }
  return unsolved == 0 ? 0 : 1;
}
