#include "app/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "flow/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Trace.h"

namespace flingblade {

namespace {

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
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  for (const std::filesystem::path& candidate :
       {exe.parent_path() / ".." / "assets", exe.parent_path() / "assets",
        std::filesystem::path(argv0).parent_path() / ".." / "assets",
        std::filesystem::path("assets"), std::filesystem::path(FLINGBLADE_SOURCE_ASSETS)}) {
    if (std::filesystem::is_directory(candidate / "scenes", ec)) {
      return std::filesystem::weakly_canonical(candidate, ec).string();
    }
  }
  return "assets";
}

}  // namespace

int RunGame(int argc, char** argv) {
  Options options;
  ParseResult parsed = ParseCommandLine(argc, argv, options);
  if (parsed.exitCode >= 0) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  if (options.assetsDir.empty()) options.assetsDir = DefaultAssetsDir(argv[0]);

  if (!options.trace.empty() && !engine::Trace::Open(options.trace)) {
    std::fprintf(stderr, "game: --trace %s: the file cannot be written\n", options.trace.c_str());
    return 2;
  }
  std::vector<ScriptedPointer> script;
  if (!options.input.empty()) {
    std::string error;
    if (!LoadInputScript(options.input, script, error)) {
      std::fprintf(stderr, "game: --input %s\n", error.c_str());
      return 2;
    }
  }
  std::string error;
  if (!engine::PreferenceStore::Open(options.dataDir, &error)) {
    std::fprintf(stderr, "game: --data-dir: %s\n", error.c_str());
    return 2;
  }

  LaunchOptions& launch = Launch();
  launch.testing = options.testing;
  launch.startLevel = options.level;
  launch.dataDir = options.dataDir;
  launch.headless = options.headless;

  int status = 0;
  {
    engine::EngineConfig config;
    config.assetsDir = options.assetsDir;
    config.headless = options.headless;
    config.seed = options.seed;
    engine::Engine engine(config);
    RegisterGameTypes();
    InstallSystems(engine, options);
    FrameLoop loop(engine, options, std::move(script));
    status = loop.Run();
    engine::PreferenceStore::Flush();  // the quit's write, stamped with the last frame
  }
  engine::Trace::Close();
  engine::PreferenceStore::Close();
  return status;
}

}  // namespace flingblade
