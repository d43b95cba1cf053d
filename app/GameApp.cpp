/*
 * Turns a command line into a finished run and its exit status. RunGame fills an Options,
 * completes it with default folders or with what a recording's header says, then opens the
 * preference store and builds the engine around the result. The order matters: a replay is
 * prepared while an empty dataDir still means that none was given, and its preferences can be
 * restored only once the store is open. A start that fails on the trace, the input or the data
 * folder prints its reason to stderr and returns 2.
 */
#include "app/GameApp.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/BuildId.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/Replay.h"
#include "flow/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Trace.h"

namespace flingblade {

namespace {

// A variable that is set but empty counts as unset. With only HOME=/home/user the result is
// /home/user/.local/share/flingblade; with neither variable it is "data" in the working folder.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return (std::filesystem::path(xdg) / "flingblade").string();
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (std::filesystem::path(home) / ".local" / "share" / "flingblade").string();
  }
  return "data";
}

// The assets travel beside the build folder (build/game -> assets/) or sit in the working folder.
std::string DefaultAssetsDir(const char* argv0) {
  // The error code keeps a failed lookup from throwing. exe is then empty, and the first two
  // candidates become paths relative to the working folder.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  for (const std::filesystem::path& candidate :
       {exe.parent_path() / ".." / "assets", exe.parent_path() / "assets",
        std::filesystem::path(argv0).parent_path() / ".." / "assets",
        std::filesystem::path("assets"), std::filesystem::path(FLINGBLADE_SOURCE_ASSETS)}) {
    // Looking for the scenes subfolder keeps an unrelated folder named assets from being chosen.
    // For /opt/build/game the first candidate is /opt/build/../assets, returned as /opt/assets.
    if (std::filesystem::is_directory(candidate / "scenes", ec)) {
      return std::filesystem::weakly_canonical(candidate, ec).string();
    }
  }
  return "assets";
}

// A replay plays the recorded run: its options come from the recording, and it starts from the
// recorded saved data in a data folder of its own, so replaying never touches a player's save.
// A fresh folder under the system's temporary folder, removed with everything in it.
class ReplayDataDir {
 public:
  ReplayDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "flingblade-replay-XXXXXX").string();
    // mkdtemp replaces the six X characters in the string's own buffer, so path_ is copied from it
    // afterwards. On failure path_ stays empty, which PrepareReplay checks and the destructor
    // skips.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ReplayDataDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // Each object removes its folder when it dies, so a copy would delete the folder while the other
  // still uses it.
  ReplayDataDir(const ReplayDataDir&) = delete;
  ReplayDataDir& operator=(const ReplayDataDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Needs a replay that has a header. The caller holds own, because the temporary folder must last
// for the whole run and not just for this call.
bool PrepareReplay(const Replay& replay, Options& options, std::unique_ptr<ReplayDataDir>& own,
                   std::string& error) {
  const RecordingHeader& header = *replay.Header();
  if (header.build != BuildId()) {
    engine::Log::Warning(
        "Replay: recorded by another build of the game ({}, this is {}); physics repeats only on "
        "the same build, so the replay may diverge",
        header.build, BuildId());
  }
  options.seed = header.seed;
  options.size = header.size;
  options.sizeGiven = true;
  options.scene = header.scene;
  options.level = header.level;
  options.testing = header.testing;
  options.culture = header.culture;
  if (options.dataDir.empty()) {
    own = std::make_unique<ReplayDataDir>();
    if (own->Path().empty()) {
      error = "--input: no temporary data folder can be made for the replay";
      return false;
    }
    // RestorePrefs only sets the recorded keys and removes none, so values from an existing store
    // would leak into the replay. That is why the branch below refuses such a folder.
    options.dataDir = own->Path();
  } else if (std::filesystem::exists(std::filesystem::path(options.dataDir) / "prefs.sqlite3")) {
    error = "--data-dir " + options.dataDir +
            ": a replay starts from the recording's saved data; give a folder without a "
            "preference store, or leave --data-dir out";
    return false;
  }
  return header.RestoreFiles(options.dataDir, error);
}

}  // namespace

int RunGame(int argc, char** argv) {
  Options options;
  ParseResult parsed = ParseCommandLine(argc, argv, options);
  // A negative exit code means the run goes on. Zero ends it with the message on stdout, and a
  // higher code ends it with the message on stderr.
  if (parsed.exitCode >= 0) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  if (options.assetsDir.empty()) options.assetsDir = DefaultAssetsDir(argv[0]);

  if (!options.trace.empty() && !engine::Trace::Open(options.trace)) {
    std::fprintf(stderr, "game: --trace %s: the file cannot be written\n", options.trace.c_str());
    return 2;
  }
  Replay replay;
  if (!options.input.empty()) {
    std::string error;
    if (!Replay::Load(options.input, replay, error)) {
      std::fprintf(stderr, "game: --input %s\n", error.c_str());
      return 2;
    }
  }
  std::unique_ptr<ReplayDataDir> replayDataDir;  // outlives the store it holds
  if (replay.Header()) {
    std::string error;
    if (!PrepareReplay(replay, options, replayDataDir, error)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return 2;
    }
  }
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  std::string error;
  if (!engine::PreferenceStore::Open(options.dataDir, &error)) {
    std::fprintf(stderr, "game: --data-dir: %s\n", error.c_str());
    return 2;
  }
  // A pointer script has no header, so it plays with the given options and the saved data already
  // in the folder.
  if (replay.Header()) replay.Header()->RestorePrefs();

  LaunchOptions& launch = Launch();
  launch.testing = options.testing;
  launch.startLevel = options.level;
  launch.dataDir = options.dataDir;
  launch.headless = options.headless;

  // Declared outside the block so that it survives it. The loop and then the engine are destroyed
  // at the block's end, while the trace and the preference store are still open.
  int status = 0;
  {
    engine::EngineConfig config;
    config.assetsDir = options.assetsDir;
    config.headless = options.headless;
    config.seed = options.seed;
    config.waitForWorkers = options.headless || !options.record.empty();
    engine::Engine engine(config);
    RegisterGameTypes();
    InstallSystems(engine, options);
    // The replay is moved into the loop, so its header must not be read from here on.
    FrameLoop loop(engine, options, std::move(replay));
    status = loop.Run();
    engine::PreferenceStore::Flush();  // the quit's write, stamped with the last frame
  }
  engine::Trace::Close();
  engine::PreferenceStore::Close();
  return status;
}

}  // namespace flingblade
