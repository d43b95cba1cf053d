#pragma once
// The level solver: plays a level headless over and over, each run a fresh game process, trying
// throws (a drag's direction and length, and the wait before each throw after the first) in a
// beam search over sequences of throws, until a run wins. Candidates are tried in a fixed order
// and the first winner in that order is kept, so the result and the count of runs do not depend
// on how many runs go at once.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levels/HeadlessPlay.h"

namespace flingblade::levels {

struct Throw {
  float angle = 0;   // degrees, the drag's direction on the screen (0 right, 90 up)
  float length = 0;  // reference pixels
  int wait = 0;      // frames after the previous release (after the starting tap for the first)
};

struct SolverSettings {
  int maxThrows = 3;
  int beamWidth = 3;       // prefixes kept at each depth
  int jobs = 8;            // game processes at once
  int settleFrames = 300;  // frames watched after the last release
  // Only strikes of a blade that met no wall, floor or ceiling on its way count: no win then
  // shows that a level needs a bank shot.
  bool directOnly = false;
  // A win counts only when the same throws also win under each of this many seeds after the
  // setup's: the game's random choices (a pane's break, an enemy's weapon and stance) then do
  // not decide it, so it wins again after other levels have moved those choices on.
  int alsoSeeds = 0;
};

struct Solution {
  bool found = false;
  std::vector<Throw> throws;
  int runs = 0;  // games played up to and including the winner
  long long startFrame = 0;
  long long winFrame = 0;
  std::vector<nlohmann::json> script;
  std::vector<std::string> bankedOff;  // of the winning run (PlayOutcome::bankedOff)
};

// The pointer lines of these throws for a level that starts at startFrame: the tap that starts
// play, then per throw a press at the middle of the play area, two drag steps and the release,
// four frames apart.
std::vector<nlohmann::json> ThrowScript(long long startFrame, const std::vector<Throw>& throws);
// The frame of the last release of that script.
long long LastRelease(long long startFrame, const std::vector<Throw>& throws);

class LevelSolver {
 public:
  LevelSolver(PlaySetup setup, SolverSettings settings);

  // Progress lines go to log when it is set.
  Solution Solve(int level, void (*log)(const std::string&) = nullptr);

 private:
  std::vector<PlayOutcome> PlayAll(int level, long long startFrame,
                                   const std::vector<std::vector<Throw>>& candidates);
  // Whether throws, which won under the setup's seed, win under the alsoSeeds seeds after it.
  bool WinsUnderOtherSeeds(int level, long long startFrame, const std::vector<Throw>& throws);

  PlaySetup setup_;
  SolverSettings settings_;
};

}  // namespace flingblade::levels
