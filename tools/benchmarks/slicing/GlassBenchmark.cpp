// A glass pane of eight pieces broken by one strike in the middle, as the weapon breaks it: from
// the strike to the last piece in shards, every frame headless with the shards' physics. The
// time is for the whole break; per_frame_us is its mean cost a frame, strike_us the cutting of
// the struck piece into shards (the call the strike makes) and shards_first_frame_us the frame
// after it, in which the physics world first meets the shards. Means over the iterations.

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "player/GlassGroup.h"
#include "player/PlayerRegistration.h"

namespace {

engine::EngineConfig Config() {
  engine::EngineConfig config;
  config.assetsDir = std::string(FLINGBLADE_SOURCE_DIR) + "/assets";
  return config;
}

bool AllBroken(const flingblade::GlassGroup& group) {
  return std::none_of(group.pieces.begin(), group.pieces.end(),
                      [](const auto& piece) { return static_cast<bool>(piece); });
}

void GlassPaneBreak(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  double frames = 0, busy = 0, firstFrames = 0, strikes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>(Config());
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::InstallPhysics(*engine);
    flingblade::RegisterPlayerTypes();
    auto source = engine::Resources::Load<engine::Template>("prefabs/breakables/GlassPane");
    engine::SceneObject* pane = source ? engine::Instantiate(*source) : nullptr;
    if (!pane) {
      state.SkipWithError("the glass pane prefab does not load");
      break;
    }
    engine->RunFrame(engine->HeadlessFrameStep());
    auto* group = pane->GetComponent<flingblade::GlassGroup>();
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    group->posIndex = 3;
    group->SetTag();
    group->StartSequence(group->Break(3));
    auto before = std::chrono::steady_clock::now();
    double first = std::chrono::duration<double, std::micro>(before - start).count();
    strikes += first;
    int count = 0;
    while (!AllBroken(*group) && count < 600) {
      engine->RunFrame(engine->HeadlessFrameStep());
      const auto now = std::chrono::steady_clock::now();
      const double frame = std::chrono::duration<double, std::micro>(now - before).count() + first;
      if (count == 0) firstFrames += frame - first;
      busy += frame;
      first = 0;
      before = now;
      ++count;
    }
    frames += count;

    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["per_frame_us"] = frames > 0 ? busy / frames : 0.0;
  state.counters["shards_first_frame_us"] =
      benchmark::Counter(firstFrames, benchmark::Counter::kAvgIterations);
  state.counters["strike_us"] = benchmark::Counter(strikes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(GlassPaneBreak)->Unit(benchmark::kMicrosecond);

}  // namespace
