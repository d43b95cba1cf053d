// The fighter who waits for the first touch: his hands hold the grip points and he stands by his
// weapon, however long the player waits.

#include <cmath>
#include <string>
#include <utility>

#include "platform/physics/Rigidbody.h"

#include "tests/player/PlayerFixture.h"

namespace flingblade::testing {

class WaitingFighterTest : public PlayerFixture {};

TEST_F(WaitingFighterTest, StandsByHisWeaponForMinutesBeforeTheFirstTouch) {
  ASSERT_TRUE(Build("player/TestLevel"));
  engine::SceneObject* pelvis = Find("Pelvis");
  engine::SceneObject* grip = Find("GripRight");
  ASSERT_TRUE(pelvis && grip);
  const float standingHeight = pelvis->GetTransform().Position().y;
  for (int second = 1; second <= 120; ++second) {
    for (int frame = 0; frame < 60; ++frame) headless.Get().RunFrame(1.0 / 60);
    const glm::vec3 p = pelvis->GetTransform().Position();
    const glm::vec3 g = grip->GetTransform().Position();
    const std::string when = " after " + std::to_string(second) + " s";
    ASSERT_LT(std::abs(p.x - g.x), 0.9f) << "walked away from the weapon" << when;
    ASSERT_GT(p.y, standingHeight - 0.25f) << "sank to the floor" << when;
  }
}

TEST_F(WaitingFighterTest, ComesToRestWithHisHandsOnTheGrips) {
  // A fighter who never settles costs every step of a level nobody is playing.
  ASSERT_TRUE(Build("player/TestLevel"));
  for (int frame = 0; frame < 60 * 5; ++frame) headless.Get().RunFrame(1.0 / 60);
  for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
    if (!body->IsKinematic()) {
      EXPECT_TRUE(body->IsSleeping()) << body->Owner().Name();
    }
  }
  const std::pair<const char*, const char*> hands[] = {{"LowerArm_R", "GripRight"},
                                                       {"LowerArm_L", "GripLeft"}};
  for (const auto& [hand, grip] : hands) {
    engine::SceneObject* bone = Find(hand);
    engine::SceneObject* point = Find(grip);
    ASSERT_TRUE(bone && point) << hand;
    EXPECT_LT(glm::length(bone->GetTransform().Position() - point->GetTransform().Position()),
              0.05f)
        << hand;
  }
}

}  // namespace flingblade::testing
