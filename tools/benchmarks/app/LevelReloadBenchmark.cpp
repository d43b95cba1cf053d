// Memory over many level reloads: the game as the executable runs it headless, the game scene
// reloaded as the stage flow does after each level. The resident size after the first level and
// after the last must stay the same; growth_MB is what a leak would add. The first reloads fill
// pools and caches that later ones reuse, so steady_growth_MB, from the tenth reload to the last,
// is the figure that tells a leak apart from that warm-up.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "flow/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/render/Rendering.h"

namespace {

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

void RunFrames(engine::Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.RunFrame(engine.HeadlessFrameStep());
}

void BM_LevelReloads(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "reloads-XXXXXX").string();
  const std::string dataDir = mkdtemp(pattern.data()) ? pattern : std::string();
  flingblade::Options options;
  options.dataDir = dataDir;
  options.assetsDir = FLINGBLADE_SOURCE_DIR "/assets";
  options.headless = true;
  options.testing = true;
  engine::PreferenceStore::Open(dataDir);
  flingblade::LaunchOptions& launch = flingblade::Launch();
  launch.testing = true;
  launch.headless = true;
  launch.dataDir = dataDir;

  const int reloads = static_cast<int>(state.range(0));
  constexpr int kWarmUpReloads = 10;
  double first = 0, warm = 0, last = 0;
  for (auto _ : state) {
    engine::EngineConfig config;
    config.assetsDir = options.assetsDir;
    engine::Engine engine(config);
    flingblade::RegisterGameTypes();
    flingblade::InstallSystems(engine, options);
    engine::RenderOptions render;
    render.headless = true;
    engine::InstallRendering(engine, render);
    engine.Scenes().LoadSceneNow("Splash");
    RunFrames(engine, 400);  // the splash hands over to the game scene
    first = ResidentMegabytes();
    for (int i = 0; i < reloads; ++i) {
      engine.Scenes().LoadScene("Game");
      RunFrames(engine, 20);
      if (i + 1 == kWarmUpReloads) warm = ResidentMegabytes();
    }
    last = ResidentMegabytes();
  }
  engine::PreferenceStore::Close();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  state.counters["reloads"] = reloads;
  state.counters["first_MB"] = first;
  state.counters["last_MB"] = last;
  state.counters["growth_MB"] = last - first;
  state.counters["steady_growth_MB"] = last - warm;
}
BENCHMARK(BM_LevelReloads)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
