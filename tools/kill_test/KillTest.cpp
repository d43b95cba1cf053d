// The kill test: runs the game headless on one data folder with the monkey's random touches, and
// kills it (SIGKILL) at a random moment or right around a forced write, again and again. After
// each kill it checks the store (StoreCheck) and that the game starts again cleanly.
//
//   kill_test [--kills N] [--seed S] [--game PATH] [--data-dir DIR]
//
// Prints one line per problem and the totals; exits 1 when anything was found.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "StoreCheck.h"
#include "tools/process/QuietProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Settings {
  int kills = 100;
  unsigned seed = 1;
  std::string game = FLINGBLADE_GAME;
  std::string folder;
};

// Reads the lines appended to a file since the last call.
class TraceFollower {
 public:
  explicit TraceFollower(std::string path) : path_(std::move(path)) {}
  // How many complete lines of this kind have appeared so far.
  int Count(const std::string& kind) {
    std::ifstream in(path_);
    in.seekg(offset_);
    std::string line;
    while (std::getline(in, line)) {
      if (in.eof()) break;  // a line still being written
      offset_ += static_cast<std::streamoff>(line.size() + 1);
      if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos) ++count_;
      if (line.find("\"key\":\"org.flingblade.game.gamedata\"") != std::string::npos) ++records_;
    }
    return count_;
  }
  int RecordWrites() const { return records_; }

 private:
  std::string path_;
  std::streamoff offset_ = 0;
  int count_ = 0;
  int records_ = 0;
};

enum class Moment { Random, AfterRecordWritten, AfterForcedWrite };

// True when the game was killed; false when it ended first.
bool RunAndKill(const Settings& settings, int round, Moment moment, std::mt19937& random) {
  const std::string trace = settings.folder + "/trace.jsonl";
  fs::remove(trace);
  const pid_t pid = flingblade::tools::SpawnQuietly(
      {settings.game, "--headless", "--testing", "--data-dir", settings.folder + "/data", "--trace",
       trace, "--seed", std::to_string(round), "--monkey", std::to_string(settings.seed + round),
       "--seconds", "3600"});
  if (pid < 0) {
    std::fprintf(stderr, "kill_test: cannot start %s\n", settings.game.c_str());
    std::exit(2);
  }
  const auto start = Clock::now();
  const auto deadline =
      start + std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 1200)(random));
  const int wanted = std::uniform_int_distribution<int>(1, 3)(random);
  TraceFollower follower(trace);
  int status = 0;
  while (true) {
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    const bool timeUp = Clock::now() >= deadline;
    if (moment == Moment::Random && timeUp) break;
    if (moment != Moment::Random) {
      const int forced = follower.Count("forced_write");
      if ((moment == Moment::AfterForcedWrite && forced >= wanted) ||
          (moment == Moment::AfterRecordWritten && follower.RecordWrites() >= wanted)) {
        // Within a few milliseconds of it: during the commit that follows or just after it.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        break;
      }
      if (Clock::now() - start > std::chrono::seconds(20)) break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return true;
}

// The next start must run without an error about the store or the records.
bool StartsCleanly(const Settings& settings, std::string& why) {
  const std::string trace = settings.folder + "/restart.jsonl";
  const pid_t pid = flingblade::tools::SpawnQuietly({settings.game, "--headless", "--testing",
                                                     "--data-dir", settings.folder + "/data",
                                                     "--trace", trace, "--frames", "20"});
  if (pid < 0) {
    why = "the game cannot be started";
    return false;
  }
  const int status = flingblade::tools::WaitForExitStatus(pid);
  if (status != 0) {
    why = status < 0 ? "ended by a signal" : "exit status " + std::to_string(status);
    return false;
  }
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object()) {
      why = "a trace line that does not parse";
      return false;
    }
    if (line["kind"] != "log" || line["level"] == "info") continue;
    const std::string message = line["message"];
    for (const char* topic : {"preference", "Saved record", "unreadable", "Reset marker"}) {
      if (message.find(topic) != std::string::npos) {
        why = message;
        return false;
      }
    }
  }
  return true;
}

bool ParseArguments(int argc, char** argv, Settings& settings) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (option == "--kills") {
      settings.kills = std::atoi(value.c_str());
    } else if (option == "--seed") {
      settings.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (option == "--game") {
      settings.game = value;
    } else if (option == "--data-dir") {
      settings.folder = value;
    } else {
      return false;
    }
  }
  return settings.kills > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!ParseArguments(argc, argv, settings)) {
    std::fprintf(stderr,
                 "usage: kill_test [--kills N] [--seed S] [--game PATH] [--data-dir DIR]\n");
    return 2;
  }
  const bool ownFolder = settings.folder.empty();
  if (ownFolder) {
    settings.folder =
        (fs::temp_directory_path() / ("flingblade-kill-" + std::to_string(getpid()))).string();
  }
  fs::create_directories(settings.folder + "/data");
  std::mt19937 random(settings.seed);

  int kills = 0, finished = 0, corruptions = 0, lostValues = 0, failedRestarts = 0;
  for (int round = 0; kills < settings.kills; ++round) {
    const auto moment = static_cast<Moment>(round % 3);
    if (!RunAndKill(settings, round, moment, random)) {
      ++finished;
      continue;
    }
    ++kills;
    const killtest::StoreFindings found =
        killtest::CheckStore(settings.folder + "/data", settings.folder + "/trace.jsonl");
    if (found.corrupt) {
      ++corruptions;
      for (const std::string& detail : found.details) {
        std::printf("kill %d: corrupt store: %s\n", kills, detail.c_str());
      }
    }
    for (const std::string& lost : found.lost) {
      ++lostValues;
      std::printf("kill %d: lost committed value: %s\n", kills, lost.c_str());
    }
    std::string why;
    if (!StartsCleanly(settings, why)) {
      ++failedRestarts;
      std::printf("kill %d: the game did not start cleanly: %s\n", kills, why.c_str());
    }
    if (kills % 50 == 0) std::fprintf(stderr, "kill_test: %d kills\n", kills);
  }
  std::printf(
      "kill_test (seed %u): %d kills (%d runs ended before their kill), %d corruptions, %d lost "
      "committed values, %d failed restarts\n",
      settings.seed, kills, finished, corruptions, lostValues, failedRestarts);
  if (ownFolder) fs::remove_all(settings.folder);
  return corruptions + lostValues + failedRestarts == 0 ? 0 : 1;
}
