// What the player's rig costs a frame: the standing ragdoll (eleven bodies, ten joints, three
// balances, the pinned hands) and the aim control, on the player's test level, headless.

#include <benchmark/benchmark.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/UIRegistration.h"
#include "player/PlayerAssets.h"
#include "player/PlayerRegistration.h"

namespace {

struct Level {
  Level() : engine(Config()) {
    engine::Log::SetConsoleEnabled(false);
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::ui::RegisterUITypes();
    engine::ui::InstallUI(engine);
    engine::InstallPhysics(engine);
    flingblade::RegisterPlayerTypes();
    flingblade::RegisterPlayerAssets();
    std::string error;
    auto source = engine::Resources::Load<engine::Template>("player/TestLevel", &error);
    if (source) engine::Instantiate(*source);
    for (int i = 0; i < 60; ++i) Frame();  // settle on the floor
  }
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.assetsDir = std::string(FLINGBLADE_SOURCE_DIR) + "/assets";
    return config;
  }
  void Frame() { engine.RunFrame(engine.HeadlessFrameStep()); }
  engine::Engine engine;
};

void BM_StandingRagdollFrame(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.Frame();
}
BENCHMARK(BM_StandingRagdollFrame)->Unit(benchmark::kMicrosecond);

// Aiming: the slowed clock steps physics about every other frame; the arrow and hands follow.
void BM_AimingFrame(benchmark::State& state) {
  Level level;
  engine::Input::QueuePointer({engine::PointerEventType::Down, {400, 800}, 0});
  level.Frame();
  float x = 400;
  for (auto _ : state) {
    x = x > 900 ? 400 : x + 5;
    engine::Input::QueuePointer({engine::PointerEventType::Drag, {x, 900}, 0});
    level.Frame();
  }
}
BENCHMARK(BM_AimingFrame)->Unit(benchmark::kMicrosecond);

void BM_SkinMeshBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(flingblade::PlayerAssets::SkinMesh(4));
}
BENCHMARK(BM_SkinMeshBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
