#pragma once
// The enemies' fixture with the hazards' generated meshes added, for props built in code or
// from their prefabs and stepped frame by frame.

#include "enemies/HazardRegistration.h"
#include "platform/core/Time.h"
#include "tests/enemies/EnemyFixture.h"

namespace flingblade::testing {

class HazardFixture : public EnemyFixture {
 protected:
  HazardFixture() { RegisterHazardAssets(); }
  ~HazardFixture() override {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(engine::Time::kProjectFixedStep);
  }

  // Real seconds as 60 frames each.
  void Seconds(double seconds) { headless.StepSeconds(seconds); }
  void SlowMotion(float timeScale) {
    engine::Time::SetTimeScale(timeScale);
    engine::Time::SetFixedDeltaTime(timeScale * 0.03f);
  }
};

}  // namespace flingblade::testing
