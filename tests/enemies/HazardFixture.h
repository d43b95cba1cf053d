#pragma once
// A headless engine with the game's types and physics and the generated meshes, for the hazards'
// tests: props built in code or from their prefabs, stepped frame by frame.

#include <string>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "enemies/HazardRegistration.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsRegistration.h"
#include "player/PlayerRegistration.h"
#include "tests/support/HeadlessEngine.h"

namespace flingblade::testing {

class HazardFixture : public ::testing::Test {
 protected:
  HazardFixture() {
    RegisterGameTypes();
    engine::InstallPhysics(headless.Get());
    RegisterPlayerAssets();
    RegisterHazardAssets();
    engine::PreferenceStore::DeleteAll();
  }
  ~HazardFixture() override {
    engine::Time::SetTimeScale(1.0f);
    engine::PreferenceStore::DeleteAll();
  }

  // Builds a template by resource path; fails the test when it does not load.
  engine::SceneObject* Build(const std::string& path) {
    std::string error;
    auto source = engine::Resources::Load<engine::Template>(path, &error);
    EXPECT_TRUE(source) << error;
    engine::SceneObject* root = source ? engine::Instantiate(*source) : nullptr;
    EXPECT_TRUE(root) << path;
    return root;
  }

  // Real seconds as 60 frames each.
  void Seconds(double seconds) { headless.StepSeconds(seconds); }

  engine::testing::HeadlessEngine headless;
};

}  // namespace flingblade::testing
