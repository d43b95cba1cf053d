// A whole throw on the test level, played from the pointer script tests/player/data/throw.jsonl
// through the same input queue a finger uses: the trace records one throw along the drag, the
// weapon flies that way and the body recoils the other way.

#include <algorithm>
#include <vector>

#include "app/Replay.h"
#include "platform/core/Trace.h"
#include "platform/physics/Rigidbody.h"
#include "player/TouchController.h"
#include "tests/player/PlayerFixture.h"

namespace flingblade::testing {

class ThrowRunTest : public PlayerFixture {
 protected:
  ~ThrowRunTest() override { engine::Trace::SetListener(nullptr); }
};

TEST_F(ThrowRunTest, TheScriptedThrowFliesAlongTheDragAndTheBodyRecoils) {
  std::vector<ScriptedPointer> script;
  std::string error;
  ASSERT_TRUE(LoadInputScript(headless.SourcePath("tests/player/data/throw.jsonl"), script, error))
      << error;
  const glm::vec2 drag = script.back().event.position - script.front().event.position;

  std::vector<nlohmann::json> throws;
  engine::Trace::SetListener([&](const nlohmann::json& line) {
    if (line.value("kind", "") == "throw") throws.push_back(line);
  });
  ASSERT_TRUE(Build("player/TestLevel"));
  engine::SceneObject* weapon = Find("Weapon");
  engine::SceneObject* pelvis = Find("Pelvis");

  Replay player(script);
  glm::vec3 weaponAtRelease(0.0f), pelvisAtRelease(0.0f);
  float furthestBack = 0.0f;
  for (long long frame = 0; frame < 140; ++frame) {
    player.ApplyInputs(frame, headless.Get());
    headless.Step();
    if (frame > script.back().frame) {
      furthestBack =
          std::min(furthestBack, pelvis->GetTransform().Position().x - pelvisAtRelease.x);
    }
    if (frame == script.back().frame) {
      weaponAtRelease = weapon->GetTransform().Position();
      pelvisAtRelease = pelvis->GetTransform().Position();
    }
  }
  ASSERT_TRUE(player.Finished());

  ASSERT_EQ(throws.size(), 1u);
  const auto& impulse = throws[0]["impulse"];
  const glm::vec2 j(impulse[0].get<float>(), impulse[1].get<float>());
  EXPECT_NEAR(glm::dot(glm::normalize(j), glm::normalize(drag)), 1.0f, 1e-5f);
  // The drag (300, 180) is longer than nothing and shorter than defaultLength: uncapped.
  EXPECT_NEAR(glm::length(j), glm::length(drag) * TouchController::Instance()->defaultForce, 1e-3f);

  // One second after the release: the weapon has flown along the drag; the body was pushed the
  // other way and, standing on its feet, is still behind where it was.
  const glm::vec3 flown = weapon->GetTransform().Position() - weaponAtRelease;
  const glm::vec3 recoiled = pelvis->GetTransform().Position() - pelvisAtRelease;
  EXPECT_GT(flown.x, 5.0f);
  EXPECT_LT(furthestBack, -0.1f);
  EXPECT_LT(recoiled.x, 0.0f);
  EXPECT_EQ(weapon->GetTransform().Position().z, 0.0f);
}

}  // namespace flingblade::testing
