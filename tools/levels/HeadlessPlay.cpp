/*
 * Plays a level by starting the game as a separate process and reading back the trace it wrote.
 * PlayLevel writes the pointer script into a temporary folder, runs the game on it and hands the
 * trace to ReadOutcome before the folder is removed. ReadOutcome goes through the trace once, in
 * order, so its result depends on the sequence of events. RunAtOnce spreads such runs over
 * threads.
 */
#include "tools/levels/HeadlessPlay.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tools/process/QuietProcess.h"

namespace flingblade::levels {

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with all in it.
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (fs::temp_directory_path() / "level-play-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs the string's own writable buffer. On failure
    // path_ stays empty, which PlayLevel takes as no run.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~RunFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

bool IsLevelGeometry(const std::string& layer) {
  return layer == "Wall" || layer == "Obstacle";
}

PlayOutcome ReadOutcome(const std::string& tracePath) {
  PlayOutcome outcome;
  std::ifstream in(tracePath);
  if (!in) return outcome;
  // An empty trace also counts as run; startFrame still at -1 then tells that no level started.
  outcome.ran = true;
  // The first wall, floor or ceiling the blade met since it was last thrown.
  std::string metSinceThrow;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (!entry.is_object()) continue;
    const std::string kind = entry.value("kind", "");
    const long long frame = entry.value("frame", -1LL);
    const double time = entry.value("game_time", -1.0);
    outcome.lastTime = time;
    // Only the first start is taken, so a later level in the same trace does not move it.
    if (kind == "stage" && entry.value("event", "") == "level_started" && outcome.startFrame < 0) {
      outcome.startFrame = frame;
      outcome.startTime = time;
    } else if (kind == "stage" && entry.value("event", "") == "level_ended" && !outcome.ended) {
      outcome.ended = true;
      outcome.won = entry.value("won", false);
      outcome.endFrame = frame;
      outcome.endTime = time;
    } else if (kind == "player_killed" && !outcome.ended && !outcome.playerKilled) {
      outcome.playerKilled = true;
      outcome.killedLimb = entry.value("struck", "");
      outcome.killedBy = entry.value("by", "");
    } else if (kind == "throw") {
      // A new throw forgets what the last flight met.
      metSinceThrow.clear();
    } else if (kind == "weapon_contact" && metSinceThrow.empty() &&
               IsLevelGeometry(entry.value("layer", ""))) {
      metSinceThrow = entry.value("object", "");
    } else if (kind == "strike" && !outcome.ended) {
      ++outcome.strikes;
      outcome.struck.insert(entry.value("body", ""));
      // With a throw, contacts with walls A and B and then two strikes, A is added twice and B
      // never.
      if (!metSinceThrow.empty()) outcome.bankedOff.push_back(metSinceThrow);
    }
  }
  return outcome;
}

void RunAtOnce(int count, int jobs, const std::function<void(int)>& run) {
  std::atomic<int> next{0};
  auto work = [&] {
    // Each index is drawn by one thread; a thread stops at the first number not below count.
    for (int i; (i = next++) < count;) run(i);
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < std::max(1, jobs); ++j) workers.emplace_back(work);
  // The threads use next and run by reference, so they must end before this function returns.
  for (std::thread& worker : workers) worker.join();
}

PlayOutcome PlayLevel(const PlaySetup& setup, int level, long long frames,
                      const std::vector<nlohmann::json>& script) {
  RunFolder folder;
  if (folder.Path().empty()) return {};
  const std::string input = folder.Path() + "/input.jsonl";
  const std::string trace = folder.Path() + "/trace.jsonl";
  {
    // The inner block closes the script file, so all of it is written out before the game opens
    // it.
    std::ofstream out(input);
    for (const nlohmann::json& line : script) out << line.dump() << "\n";
  }
  std::vector<std::string> arguments = {setup.game,
                                        "--headless",
                                        "--testing",
                                        "--seed",
                                        std::to_string(setup.seed),
                                        "--level",
                                        std::to_string(level),
                                        "--frames",
                                        std::to_string(frames),
                                        "--data-dir",
                                        folder.Path() + "/data",
                                        "--input",
                                        input,
                                        "--trace",
                                        trace};
  if (!setup.assetsDir.empty()) {
    arguments.push_back("--assets-dir");
    arguments.push_back(setup.assetsDir);
  }
  if (!tools::RunQuietly(arguments)) return {};
  return ReadOutcome(trace);
}

}  // namespace flingblade::levels
