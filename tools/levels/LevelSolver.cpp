#include "tools/levels/LevelSolver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <utility>

namespace flingblade::levels {

namespace {

constexpr float kPressX = 540;
constexpr float kPressY = 900;
constexpr int kStepFrames = 4;
// The level waits for a first tap, which is no throw; the first throw follows it.
constexpr int kStartTap = 36;
constexpr float kStartTapY = 1000;
constexpr int kFirstWait = 30;
const float kLengths[] = {450, 330, 210};
// A throw from mid-air, one after the weapon has landed, and one after a knocked-down boss has
// stood up again and can be hit.
const int kWaits[] = {45, 100, 280};

// Forward and upward first, where most targets lie, then the rest of the circle.
std::vector<float> Angles() {
  std::vector<float> angles;
  for (int a = 0; a <= 90; a += 10) angles.push_back(static_cast<float>(a));
  for (int a = -10; a >= -40; a -= 10) angles.push_back(static_cast<float>(a));
  for (int a = 100; a <= 310; a += 10) angles.push_back(static_cast<float>(a));
  return angles;
}

nlohmann::json Pointer(long long frame, const char* type, float x, float y) {
  return {{"frame", frame}, {"type", type}, {"x", std::round(x)}, {"y", std::round(y)}};
}

// More enemies down is better; then more strikes (a boss takes several); a run that lost, or
// that banked when only direct throws count, is worth nothing to build on.
long long Score(const PlayOutcome& outcome, bool directOnly) {
  if (!outcome.ran || outcome.playerKilled || (outcome.ended && !outcome.won)) return -1;
  if (directOnly && !outcome.bankedOff.empty()) return -1;
  return static_cast<long long>(outcome.struck.size()) * 1000 + outcome.strikes;
}

}  // namespace

std::vector<nlohmann::json> ThrowScript(long long startFrame, const std::vector<Throw>& throws) {
  std::vector<nlohmann::json> lines;
  long long frame = startFrame + kStartTap;
  lines.push_back(Pointer(frame, "down", kPressX, kStartTapY));
  lines.push_back(Pointer(frame + 2, "up", kPressX, kStartTapY));
  for (const Throw& t : throws) {
    frame += t.wait;
    const float radians = t.angle * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::cos(radians) * t.length;
    const float dy = std::sin(radians) * t.length;
    lines.push_back(Pointer(frame, "down", kPressX, kPressY));
    lines.push_back(Pointer(frame + kStepFrames, "drag", kPressX + dx / 2, kPressY + dy / 2));
    lines.push_back(Pointer(frame + 2 * kStepFrames, "drag", kPressX + dx, kPressY + dy));
    lines.push_back(Pointer(frame + 3 * kStepFrames, "up", kPressX + dx, kPressY + dy));
    frame += 3 * kStepFrames;
  }
  return lines;
}

long long LastRelease(long long startFrame, const std::vector<Throw>& throws) {
  long long frame = startFrame + kStartTap;
  for (const Throw& t : throws) frame += t.wait + 3 * kStepFrames;
  return frame;
}

LevelSolver::LevelSolver(PlaySetup setup, SolverSettings settings)
    : setup_(std::move(setup)), settings_(settings) {}

std::vector<PlayOutcome> LevelSolver::PlayAll(int level, long long startFrame,
                                              const std::vector<std::vector<Throw>>& candidates) {
  std::vector<PlayOutcome> outcomes(candidates.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < candidates.size();) {
      const long long frames = LastRelease(startFrame, candidates[i]) + settings_.settleFrames;
      outcomes[i] = PlayLevel(setup_, level, frames, ThrowScript(startFrame, candidates[i]));
    }
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < std::max(1, settings_.jobs); ++j) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  return outcomes;
}

bool LevelSolver::WinsUnderOtherSeeds(int level, long long startFrame,
                                      const std::vector<Throw>& throws) {
  std::vector<PlayOutcome> outcomes(static_cast<size_t>(std::max(0, settings_.alsoSeeds)));
  const long long frames = LastRelease(startFrame, throws) + settings_.settleFrames;
  RunAtOnce(static_cast<int>(outcomes.size()), settings_.jobs, [&](int i) {
    PlaySetup other = setup_;
    other.seed = setup_.seed + static_cast<unsigned>(i) + 1;
    outcomes[static_cast<size_t>(i)] =
        PlayLevel(other, level, frames, ThrowScript(startFrame, throws));
  });
  return std::all_of(outcomes.begin(), outcomes.end(), [&](const PlayOutcome& outcome) {
    return outcome.won && Score(outcome, settings_.directOnly) >= 0;
  });
}

Solution LevelSolver::Solve(int level, void (*log)(const std::string&)) {
  Solution solution;
  // A run without touches gives the frame the level starts at on a fresh start.
  const PlayOutcome idle = PlayLevel(setup_, level, 600, {});
  ++solution.runs;
  if (idle.startFrame < 0) {
    if (log) log("level " + std::to_string(level) + " never started");
    return solution;
  }
  solution.startFrame = idle.startFrame;

  std::vector<std::vector<Throw>> prefixes = {{}};
  const std::vector<float> angles = Angles();
  for (int depth = 1; depth <= settings_.maxThrows && !prefixes.empty(); ++depth) {
    std::vector<std::vector<Throw>> candidates;
    for (const std::vector<Throw>& prefix : prefixes) {
      for (int wait : kWaits) {
        for (float length : kLengths) {
          for (float angle : angles) {
            std::vector<Throw> c = prefix;
            c.push_back({angle, length, depth == 1 ? kFirstWait : wait});
            candidates.push_back(std::move(c));
          }
        }
        if (depth == 1) break;  // the first throw waits only for the level to settle
      }
    }
    // In chunks, so a win early in the order ends the search without playing the rest.
    const size_t chunk = static_cast<size_t>(std::max(1, settings_.jobs)) * 4;
    std::vector<std::pair<long long, size_t>> ranked;
    for (size_t begin = 0; begin < candidates.size(); begin += chunk) {
      const size_t end = std::min(candidates.size(), begin + chunk);
      const std::vector<std::vector<Throw>> part(candidates.begin() + begin,
                                                 candidates.begin() + end);
      const std::vector<PlayOutcome> outcomes = PlayAll(level, solution.startFrame, part);
      for (size_t i = 0; i < outcomes.size(); ++i) {
        bool won = outcomes[i].won && Score(outcomes[i], settings_.directOnly) >= 0;
        if (won && settings_.alsoSeeds > 0) {
          solution.runs += settings_.alsoSeeds;
          won = WinsUnderOtherSeeds(level, solution.startFrame, part[i]);
        }
        if (won) {
          solution.found = true;
          solution.throws = part[i];
          solution.runs += static_cast<int>(begin + i + 1);
          solution.winFrame = outcomes[i].endFrame;
          solution.script = ThrowScript(solution.startFrame, solution.throws);
          solution.bankedOff = outcomes[i].bankedOff;
          return solution;
        }
        ranked.emplace_back(Score(outcomes[i], settings_.directOnly), begin + i);
      }
    }
    solution.runs += static_cast<int>(candidates.size());
    // The best prefixes, earlier candidates first among equals; a throw that struck nothing is
    // kept only when nothing did better, since waiting somewhere else may still open the level.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    prefixes.clear();
    for (const auto& [score, index] : ranked) {
      if (score < 0 || static_cast<int>(prefixes.size()) >= settings_.beamWidth) break;
      prefixes.push_back(candidates[index]);
    }
    if (log) {
      log("level " + std::to_string(level) + ": no win with " + std::to_string(depth) +
          " throw(s) after " + std::to_string(solution.runs) + " runs; best score " +
          std::to_string(ranked.empty() ? -1 : ranked.front().first));
    }
  }
  return solution;
}

}  // namespace flingblade::levels
