/*
 * Turns the object in Update while a separate endless sequence counts and logs, so the two share
 * only the object's angle.
 */
#include "app/DemoSpinner.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace flingblade {

void DemoSpinner::Start() {
  StartSequence(Tick());
}

void DemoSpinner::Update() {
  // Scaled by the frame's time to keep the speed independent of frame rate: 90 degrees a second
  // over 0.02 seconds turns 1.8.
  GetTransform().Rotate({0.0f, 0.0f, degreesPerSecond * engine::Time::DeltaTime()});
}

engine::Sequence DemoSpinner::Tick() {
  for (;;) {
    co_await engine::WaitSeconds(1.0f);
    ++ticks;
    engine::Log::Info("demo: '{}' tick {} at {:.1f} degrees", Owner().Name(), ticks,
                      GetTransform().LocalEulerAngles().z);
  }
}

void DemoSpinner::Register() {
  engine::ComponentRegistry::Instance()
      .Register<DemoSpinner>("DemoSpinner")
      .Field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
}

}  // namespace flingblade
