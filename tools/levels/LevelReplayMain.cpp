// level_replay: plays the stored solution of every level up to the game scene's LevelLimit, each
// headless from a fresh data folder, and exits 1 unless every one ends in a win.

#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/levels/HeadlessPlay.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/SolutionFiles.h"

int main(int argc, char** argv) {
  using namespace flingblade::levels;
  CLI::App app{"Replays the stored solution of every level and checks each wins"};
  std::string solutions = FLINGBLADE_SOURCE_DIR "/assets/solutions";
  std::string assetsDir = FLINGBLADE_SOURCE_ASSETS;
  std::string game = FLINGBLADE_GAME;
  int jobs = 8;
  app.add_option("--solutions", solutions, "folder of the solutions")
      ->check(CLI::ExistingDirectory);
  app.add_option("--assets-dir", assetsDir, "folder of the game's assets")
      ->check(CLI::ExistingDirectory);
  app.add_option("--game", game, "the game executable")->check(CLI::ExistingFile);
  app.add_option("--jobs", jobs, "game runs at once")->check(CLI::Range(1, 64));
  CLI11_PARSE(app, argc, argv);

  LevelFrame frame;
  std::string error;
  if (!ReadLevelFrame(assetsDir, frame, error)) {
    std::printf("scenes/Game.json: %s\n", error.c_str());
    return 1;
  }
  // Frames played past the last line of the script, so that a blade still in flight after the
  // final release can land its strike. A script ending at frame 412 is played to 712.
  constexpr long long kSettleFrames = 300;
  std::vector<std::string> verdicts(static_cast<size_t>(frame.levelLimit));
  // Holds char, not bool: std::vector<bool> packs its elements into shared bits, so runs writing
  // neighbouring slots at the same time would race. A slot stays 0 unless its run wins.
  std::vector<char> won(verdicts.size(), 0);
  RunAtOnce(frame.levelLimit, jobs, [&](int index) {
    const int level = index + 1;
    const size_t slot = static_cast<size_t>(index);
    StoredSolution solution;
    std::string problem;
    // A solution that cannot be read ends only this level's job. Its won slot is still 0, so the
    // level counts as a failure while the others play on.
    if (!ReadSolution(solutions, level, solution, problem)) {
      verdicts[slot] = problem;
      return;
    }
    // Takes the last line's frame as the end of the script, which relies on the lines being in
    // frame order, as ThrowScript writes them. An empty script gives 0, so the level is then
    // watched for the settle frames alone.
    const long long last = solution.script.empty() ? 0 : solution.script.back().value("frame", 0LL);
    const PlayOutcome outcome =
        PlayLevel({game, assetsDir, solution.seed}, level, last + kSettleFrames, solution.script);
    const std::string name = "Level_" + std::to_string(level);
    if (!outcome.ran) {
      verdicts[slot] = name + ": the game did not run to the end";
    } else if (outcome.won) {
      won[slot] = 1;
      // A win at another frame than the stored one still passes; the stored frame is only added to
      // the text, as in "Level_3: won at frame 640 (stored: 655)".
      verdicts[slot] = name + ": won at frame " + std::to_string(outcome.endFrame) +
                       (outcome.endFrame == solution.winFrame
                            ? ""
                            : " (stored: " + std::to_string(solution.winFrame) + ")");
    } else {
      verdicts[slot] = name +
                       (outcome.ended ? ": lost at frame " + std::to_string(outcome.endFrame)
                                      : ": not won by the end of the script") +
                       ", " + std::to_string(outcome.struck.size()) + " struck";
    }
  });

  int failures = 0;
  for (size_t i = 0; i < verdicts.size(); ++i) {
    std::printf("%s\n", verdicts[i].c_str());
    failures += won[i] ? 0 : 1;
  }
  std::printf("level_replay: %d of %d levels won\n", frame.levelLimit - failures, frame.levelLimit);
  return failures == 0 ? 0 : 1;
}
