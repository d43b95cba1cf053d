// The forced write of the game's two records: what it costs the frame that asks for it, and how
// long until what it handed over is on disk. Run it on the disk the game's data folder lives on.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace {

using Prefs = engine::PreferenceStore;

class StoreFolder {
 public:
  StoreFolder() {
    engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "forced-write-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    Prefs::Open(path_);
  }
  ~StoreFolder() {
    Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_;
};

// A progress record of the size the game writes at the end of a level, and the coin count.
void ChangeRecords(int i) {
  Prefs::SetString(
      "org.flingblade.game.gamedata",
      R"({"Coin":)" + std::to_string(i) + R"(,"Levels":")" + std::string(1500, '1') + R"("})");
  Prefs::SetInt("CoinCurrent", i);
}

// Each forced write waits for the one before it, as in play. Timed: the forced write alone (the
// time the calling frame spends in it), or until its values are committed to the file.
void ForcedWrites(benchmark::State& state, bool untilDurable) {
  StoreFolder folder;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ChangeRecords(++i);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Prefs::Save());
    if (!untilDurable) state.PauseTiming();
    Prefs::WaitForWrites();
    if (!untilDurable) state.ResumeTiming();
  }
}

void BM_ForcedWriteOnTheMainThread(benchmark::State& state) {
  ForcedWrites(state, false);
}
BENCHMARK(BM_ForcedWriteOnTheMainThread)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(300);  // each waits, untimed, for its commit

void BM_ForcedWriteUntilDurable(benchmark::State& state) {
  ForcedWrites(state, true);
}
BENCHMARK(BM_ForcedWriteUntilDurable)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(300);

}  // namespace
