// A patrolling enemy: the first leg goes to posStart; the player in sight stops it where it is;
// it then resumes towards the same end and turns there; once dead it is never dragged along.

#include "enemies/EnemyDetection.h"
#include "platform/core/Engine.h"
#include "platform/core/TweenManager.h"
#include "tests/enemies/EnemyFixture.h"

namespace flingblade::testing {

class EnemyPatrolTest : public EnemyFixture {
 protected:
  // Patrols 2 units right then 2 units left of x = 0, at 1 unit a second.
  Enemy* Patroller() {
    engine::SceneObject* root = Build("prefabs/enemies/Enemy", {0, 0, 0});
    Enemy* enemy = root->GetComponent<Enemy>();
    enemy->isMove = true;
    enemy->speed = 1.0f;
    enemy->posStart = {2, 0, 0};
    enemy->posEnd = {-2, 0, 0};
    return enemy;
  }
  float X(Enemy* enemy) { return enemy->GetTransform().Position().x; }
  float Yaw(Enemy* enemy) {
    const glm::vec3 facing = enemy->GetTransform().Rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(facing.x, facing.z));
  }
};

TEST_F(EnemyPatrolTest, StopsInSightAndResumesTowardsTheSameEnd) {
  Enemy* enemy = Patroller();
  headless.StepSeconds(1.0);
  EXPECT_NEAR(X(enemy), 1.0f, 0.05f);
  EXPECT_EQ(enemy->animator->GetCurrentStateName(), "Walking");

  enemy->detection->IsInArea = true;
  headless.Step();
  const float stoppedAt = X(enemy);
  headless.StepSeconds(1.0);
  EXPECT_EQ(X(enemy), stoppedAt);
  EXPECT_TRUE(enemy->isReach) << "still heading for posStart";

  enemy->detection->IsInArea = false;
  headless.StepSeconds(0.5);
  EXPECT_NEAR(X(enemy), stoppedAt + 0.5f, 0.05f) << "on towards posStart";
  headless.StepSeconds(1.0);  // reaches posStart half a second or so from here
  EXPECT_FALSE(enemy->isReach);
  EXPECT_NEAR(Yaw(enemy), -90.0f, 0.1f) << "turned to head for posEnd";
  EXPECT_LT(X(enemy), 2.0f);
  EXPECT_GT(X(enemy), 1.2f);
}

TEST_F(EnemyPatrolTest, ADeadPatrollerIsNotDraggedByItsMove) {
  Enemy* enemy = Patroller();
  headless.StepSeconds(0.5);
  enemy->isDead = true;
  enemy->ActiveRagdoll();
  const float killedAt = X(enemy);
  headless.StepSeconds(3.0);  // past the end of the leg it was on
  EXPECT_EQ(X(enemy), killedAt);
  EXPECT_TRUE(enemy->isReach) << "no completion of the cancelled move ran";
  EXPECT_FALSE(engine::Engine::Current().Tweens().IsTweening(enemy->Owner()));
}

TEST_F(EnemyPatrolTest, AStandingEnemyNeverMoves) {
  engine::SceneObject* root = Build("prefabs/enemies/Enemy", {1, 0, 0});
  Enemy* enemy = root->GetComponent<Enemy>();
  enemy->posStart = {2, 0, 0};
  headless.StepSeconds(2.0);
  EXPECT_EQ(X(enemy), 1.0f);
  EXPECT_FALSE(enemy->animator->GetBool("isMove"));
}

}  // namespace flingblade::testing
