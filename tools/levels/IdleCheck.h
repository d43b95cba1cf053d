#pragma once
// The idle check: a player who opens a level and waits on its home screen, touching nothing,
// must not lose it. Each level is played headless from a fresh data folder with no input at all
// for a given span of game time after it starts; a loss is reported with when it came and what
// the trace says killed the fighter.

#include <string>

#include "tools/levels/HeadlessPlay.h"

namespace flingblade::levels {

struct IdleVerdict {
  int level = 0;
  bool ran = false;  // the game ran, started the level and wrote its trace
  bool lost = false;
  double waited = 0;       // game seconds from the level's start to its loss or the run's end
  std::string killedLimb;  // empty when the fighter was not struck (he fell, say)
  std::string killedBy;
  // A loss after the wait was over does not count against the level.
  bool Passed(double seconds) const { return ran && waited >= seconds; }
};

// What the run of a level, waited on for seconds of game time, tells of it.
IdleVerdict JudgeIdleRun(int level, const PlayOutcome& outcome);

// Plays level with no input for seconds of game time after it starts.
IdleVerdict WaitOnLevel(const PlaySetup& setup, int level, double seconds);

// One line for the verdict, as "Level_2: lost after 31.9 s: Knife struck Head".
std::string Describe(const IdleVerdict& verdict, double seconds);

}  // namespace flingblade::levels
