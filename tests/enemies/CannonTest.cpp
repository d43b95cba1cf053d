// Cannons: the barrel's turn along the shorter arc by a clamped share, the side a cannon faces,
// a shot along the line to the player that kills them when the ball goes off, and the ball's
// blinking in game time.

#include "enemies/CannonAttack.h"
#include "enemies/CannonBullet.h"
#include "platform/core/Handle.h"
#include "tests/enemies/HazardFixture.h"

namespace flingblade::testing {

class CannonTest : public HazardFixture {
 protected:
  CannonAttack* PlaceCannon(glm::vec3 position, float turn) {
    engine::SceneObject* root = Build("prefabs/hazards/Cannon", position, turn);
    return root ? root->GetComponentInChildren<CannonAttack>() : nullptr;
  }
  static std::vector<CannonBullet*> Balls() {
    std::vector<CannonBullet*> balls;
    for (engine::SceneObject* root : engine::Engine::Current().Scenes().ActiveScene().Roots()) {
      if (auto* ball = root->GetComponent<CannonBullet>(); ball && root->ActiveSelf()) {
        balls.push_back(ball);
      }
    }
    return balls;
  }
};

TEST(CannonTurnTest, TheBarrelTurnsTheShorterWayByTheClampedShare) {
  struct Case {
    float current, target, smoothTime, expected;
  };
  const Case cases[] = {
      {10, 200, 0.5f, 10 - 170 * 0.5f},  // 190 apart: -170 the shorter way
      {200, 10, 0.5f, 200 + 170 * 0.5f},
      {350, 20, 1.0f, 380},  // across 0: +30, so one frame ends on the target
      {30, 90, 0.25f, 45},
      {30, 90, 0.0f, 30},   // never turns
      {30, 90, -2.0f, 30},  // clamped to 0
      {30, 90, 3.0f, 90},   // clamped to 1
      {0, 540, 1.0f, 180},  // a target past a full turn
      {45, 45, 1.0f, 45},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CannonAttack::TurnTowards(c.current, c.target, c.smoothTime), c.expected, 1e-3f)
        << c.current << " -> " << c.target << " by " << c.smoothTime;
  }
  EXPECT_NEAR(CannonAttack::UnsignedAngle({1, 0}, {0, 1}), 90.0f, 1e-3f);
  EXPECT_NEAR(CannonAttack::UnsignedAngle({-1, -1}, {1, 0}), 135.0f, 1e-3f);
  EXPECT_EQ(CannonAttack::UnsignedAngle({0, 0}, {1, 0}), 0.0f);
}

TEST_F(CannonTest, TheSideACannonFacesComesFromItsTurnAtStart) {
  struct Case {
    float turn;
    int side;
  };
  for (const Case c : {Case{90.0f, 1}, Case{-90.0f, -1}, Case{89.9f, -1}}) {
    CannonAttack* cannon = PlaceCannon({0, 0, 0}, c.turn);
    headless.Step();
    EXPECT_EQ(cannon->i, c.side) << c.turn;
  }
}

TEST_F(CannonTest, ACannonAimsAtThePlayerFiresAndItsBallKillsThem) {
  Wall({0, -0.5f, 0}, {60, 1, 3}, 6);
  CannonAttack* cannon = PlaceCannon({0, 0, 0}, 90.0f);
  Player* player = StandInPlayer({8.0f, 3.5f, 0});
  ASSERT_TRUE(cannon && player);
  for (int frame = 0; frame < 60 * 6 && !player->isDead; ++frame) headless.Step();
  EXPECT_TRUE(cannon->IsInArea);
  EXPECT_TRUE(player->isDead) << "a ball reached the player and went off";
  EXPECT_TRUE(referee->isDone);
  // The barrel's muzzle points at the player, up and to the right.
  const glm::vec3 muzzle = cannon->posShot->GetTransform().Position();
  const glm::vec3 pivot = cannon->cannon->GetTransform().Position();
  const glm::vec2 aim = glm::normalize(glm::vec2(muzzle - pivot));
  const glm::vec2 toPlayer = glm::normalize(glm::vec2(8.0f, 3.5f) - glm::vec2(pivot));
  EXPECT_GT(glm::dot(aim, toPlayer), 0.99f);
}

TEST_F(CannonTest, ABossCannonKeepsItsBarrelStillButFiresAlongTheLineToThePlayer) {
  CannonAttack* cannon = PlaceCannon({0, 0, 0}, 90.0f);
  cannon->isBoss = true;
  StandInPlayer({7.0f, 4.0f, 0});
  const glm::quat still = cannon->cannon->GetTransform().LocalRotation();
  std::vector<CannonBullet*> balls;
  for (int frame = 0; frame < 60 * 3 && balls.empty(); ++frame) {
    headless.Step();
    balls = Balls();
  }
  ASSERT_FALSE(balls.empty());
  EXPECT_EQ(cannon->cannon->GetTransform().LocalRotation(), still);
  const glm::vec2 toPlayer =
      glm::normalize(glm::vec2(7.0f, 4.0f) - glm::vec2(cannon->cannon->GetTransform().Position()));
  EXPECT_NEAR(glm::dot(balls[0]->direc, toPlayer), 1.0f, 1e-4f);
}

TEST_F(CannonTest, ABallBlinksBlackThenRedEveryTenthOfAGameSecond) {
  for (const float timeScale : {1.0f, 0.05f}) {
    SCOPED_TRACE(timeScale);
    SlowMotion(timeScale);
    CannonAttack* cannon = PlaceCannon({0, 0, 0}, 90.0f);
    cannon->bomb->direc = {0, 0};
    engine::SceneObject* copy = engine::Instantiate(cannon->bomb->Owner());
    copy->GetTransform().SetPosition({0, 20, 0});
    copy->SetActive(true);
    CannonBullet* ball = copy->GetComponent<CannonBullet>();
    headless.Step();  // it starts: black at once
    const double start = engine::Time::GameTime();
    int blinks = 0;
    glm::vec4 last = ball->material->colour;
    EXPECT_EQ(last, CannonBullet::kBlack);
    // Half a second of game time: the colour changes at 0.1, 0.2, 0.3 and 0.4 s after the start.
    while (engine::Time::GameTime() - start < 0.45) {
      headless.Step();
      const glm::vec4 now = ball->material->colour;
      if (now != last) {
        ++blinks;
        const double at = engine::Time::GameTime() - start;
        EXPECT_NEAR(at, 0.1 * blinks, 1.2 * engine::Time::DeltaTime()) << blinks;
        EXPECT_EQ(now, blinks % 2 ? CannonBullet::kRed : CannonBullet::kBlack);
        last = now;
      }
    }
    EXPECT_EQ(blinks, 4);
    engine::Destroy(copy);
    engine::Destroy(&cannon->characterRagdoll->Owner());
    headless.Step();
  }
}

}  // namespace flingblade::testing
