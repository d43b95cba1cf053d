/*
 * Judges whether a level survives a player who does nothing. WaitOnLevel turns the wanted game
 * seconds into a frame count and plays the level with an empty script, JudgeIdleRun reduces the
 * outcome to a verdict, and Describe words it against the same number of seconds.
 */
#include "tools/levels/IdleCheck.h"

#include <cmath>
#include <cstdio>

namespace flingblade::levels {

namespace {

// Frames a fresh start spends before the level starts (the splash's loading bar and the scene
// load), with room to spare; the headless runner steps 60 frames a game second.
constexpr long long kStartFrames = 900;
constexpr double kFramesPerSecond = 60.0;

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

}  // namespace

IdleVerdict JudgeIdleRun(int level, const PlayOutcome& outcome) {
  IdleVerdict verdict;
  verdict.level = level;
  // Without a start there is no time to measure the wait from.
  verdict.ran = outcome.ran && outcome.startFrame >= 0;
  if (!verdict.ran) return verdict;
  verdict.lost = outcome.ended && !outcome.won;
  // A level started at 4.0 and lost at 35.9 gives 31.9 seconds.
  verdict.waited = (outcome.ended ? outcome.endTime : outcome.lastTime) - outcome.startTime;
  if (outcome.playerKilled) {
    verdict.killedLimb = outcome.killedLimb;
    verdict.killedBy = outcome.killedBy;
  }
  return verdict;
}

IdleVerdict WaitOnLevel(const PlaySetup& setup, int level, double seconds) {
  // Rounded up so a part of a frame is not cut off the wait: 10.01 seconds need 601 frames, 1501
  // with the start.
  const auto frames = kStartFrames + static_cast<long long>(std::ceil(seconds * kFramesPerSecond));
  return JudgeIdleRun(level, PlayLevel(setup, level, frames, {}));
}

std::string Describe(const IdleVerdict& verdict, double seconds) {
  const std::string name = "Level_" + std::to_string(verdict.level);
  if (!verdict.ran) return name + ": the game did not run, or the level never started";
  if (verdict.lost && verdict.waited < seconds) {
    const std::string cause = verdict.killedLimb.empty()
                                  ? "the fighter was not struck (he fell out of the level)"
                                  : (verdict.killedBy.empty() ? "something" : verdict.killedBy) +
                                        " struck " + verdict.killedLimb;
    return name + ": lost after " + Seconds(verdict.waited) + " of waiting: " + cause;
  }
  // Reached without an early loss, as when the level was won or the trace stopped too soon.
  if (verdict.waited < seconds) {
    return name + ": the run ended after " + Seconds(verdict.waited) + ", short of " +
           Seconds(seconds);
  }
  return name + ": not lost in " + Seconds(seconds) + " of waiting";
}

}  // namespace flingblade::levels
