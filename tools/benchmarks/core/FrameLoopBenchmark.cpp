// Cost of one headless frame of the engine loop with many live components: the dispatch of
// FixedUpdate, Update and LateUpdate, sequences waiting and tweens running.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TweenManager.h"

namespace {

// Times RunFrame on a tree of objects under one root, built once before the timed loop. Drifter
// integrates its own velocity and turns upward again below -10, so its transform keeps changing,
// while Waiter keeps one endless sequence waiting on every tenth object. Every twentieth object
// also carries a scale tween.
class Drifter : public engine::Component {
 public:
  void FixedUpdate() override { velocity.y -= 9.81f * engine::Time::DeltaTime(); }
  void Update() override {
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + velocity * engine::Time::DeltaTime());
    if (t.LocalPosition().y < -10.0f) velocity.y = 10.0f;
  }
  glm::vec3 velocity{1.0f, 0.0f, 0.0f};
};

class Waiter : public engine::Component {
 public:
  void Start() override { StartSequence(Loop()); }
  engine::Sequence Loop() {
    for (;;) co_await engine::WaitSeconds(0.25f);
  }
};

void BM_FrameWithComponents(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine::SceneObject* root = engine::CreateObject("Root");
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* object = engine::CreateObject("Object", &root->GetTransform());
    object->AddComponent<Drifter>();
    if (i % 10 == 0) object->AddComponent<Waiter>();
    if (i % 20 == 0) engine.Tweens().Scale(*object, {2, 2, 2}, 1000.0f);
  }
  // One frame runs untimed, so work that only the first frame does stays out of the figure.
  engine.RunFrame(engine.HeadlessFrameStep());
  for (auto _ : state) engine.RunFrame(engine.HeadlessFrameStep());
  // With 1000 objects this is 1000 + 100 = 1100; the 50 tweens are not counted.
  state.counters["components"] = count + count / 10;
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
