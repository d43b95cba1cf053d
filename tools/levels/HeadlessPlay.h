#pragma once
// One run of the game executable, headless, on a level from a fresh data folder with a pointer
// script, and what its trace tells of the level: when it started, whether it ended and how, and
// which bodies the weapon struck and which strikes were bank shots.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace flingblade::levels {

struct PlaySetup {
  std::string game;       // the executable
  std::string assetsDir;  // empty: the game's default
  unsigned seed = 1;
};

struct PlayOutcome {
  bool ran = false;  // the game ran and wrote its trace
  long long startFrame = -1;
  bool ended = false;
  bool won = false;
  long long endFrame = -1;
  bool playerKilled = false;
  std::string killedLimb;  // the fighter's body part the first blow struck
  std::string killedBy;    // what dealt that blow
  int strikes = 0;
  std::set<std::string> struck;  // names of the bodies struck
  // Game time (seconds, scaled) at the level's start, at its end and at the trace's last line.
  double startTime = -1;
  double endTime = -1;
  double lastTime = -1;
  // Per strike that came after the blade, since its last throw, had met a wall, floor or ceiling
  // (the layers "Wall" and "Obstacle"): the name of the first one it met. A strike of a blade
  // that flew straight to its target adds nothing.
  std::vector<std::string> bankedOff;
};

// Level geometry, off which a blade banks.
bool IsLevelGeometry(const std::string& layer);

// Plays level from a fresh data folder for frames, with these pointer lines (the --input format).
// Safe to call from several threads at once: each run has its own folder and process.
PlayOutcome PlayLevel(const PlaySetup& setup, int level, long long frames,
                      const std::vector<nlohmann::json>& script);

// What a trace says of the first level it plays.
PlayOutcome ReadOutcome(const std::string& tracePath);

// Calls run(0) to run(count - 1), jobs of them at once, each index once.
void RunAtOnce(int count, int jobs, const std::function<void(int)>& run);

}  // namespace flingblade::levels
