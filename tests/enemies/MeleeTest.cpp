// The melee enemy's whole blow as the prefab plays it: the player in sight starts the swing and
// the blade's touch kills the player once; an enemy that does not attack only looks.

#include "enemies/EnemyDetection.h"
#include "enemies/EnemyWeaponMelee.h"
#include "platform/physics/Collision.h"
#include "tests/enemies/EnemyFixture.h"

namespace flingblade::testing {

class MeleeTest : public EnemyFixture {};

TEST_F(MeleeTest, ASwingKillsThePlayerInReachAndTheLevelIsLost) {
  Enemy* enemy = BuildEnemy({0, 0, 0});
  Player* player = StandInPlayer({1.45f, 1.3f, 0.0f});
  bool swung = false;
  for (int frame = 0; frame < 120 && !player->isDead; ++frame) {
    headless.Step();
    swung = swung || enemy->animator->GetCurrentStateName() == "AttackMelee";
  }
  EXPECT_TRUE(swung);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(referee->isDone);
}

TEST_F(MeleeTest, ASecondTouchOfTheBladeDoesNotReportAgain) {
  Enemy* enemy = BuildEnemy({0, 0, 0});
  Player* player = StandInPlayer({1.45f, 1.3f, 0.0f});
  headless.Step();
  auto* blade = enemy->weapon->Owner().GetComponentInChildren<EnemyWeaponMelee>();
  ASSERT_TRUE(blade);
  engine::Collider& body = *player->Owner().GetComponent<engine::Collider>();
  blade->OnTriggerEnter(body);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(referee->isDone);
  referee->isDone = false;  // so that a second report would show
  blade->OnTriggerEnter(body);
  EXPECT_FALSE(referee->isDone);
}

TEST_F(MeleeTest, AnEnemyThatDoesNotAttackOnlyLooks) {
  Enemy* enemy = BuildEnemy({0, 0, 0});
  enemy->isAttack = false;
  Player* player = StandInPlayer({1.45f, 1.3f, 0.0f});
  headless.StepSeconds(2.0);
  EXPECT_TRUE(enemy->detection->IsInArea);
  EXPECT_NE(enemy->animator->GetCurrentStateName(), "AttackMelee");
  EXPECT_FALSE(player->isDead);
}

}  // namespace flingblade::testing
