// The boss: the referee counts its hits, each hit but the last knocks it down for three real
// seconds (slow motion does not stretch them), after which it stands shielded at its next spawn
// point until its appearing animation makes it vulnerable; a bomb costs it one hit however many
// limbs it reaches, and none while it is down.

#include "enemies/Bomb.h"
#include "enemies/Boss.h"
#include "enemies/DetecRangeAttack.h"
#include "enemies/EnemyDetection.h"
#include "platform/core/Handle.h"
#include "tests/enemies/HazardFixture.h"

namespace flingblade::testing {

class BossTest : public HazardFixture {
 protected:
  BossTest() { Wall({0, -0.5f, 0}, {60, 1, 3}, 6); }

  // A boss placed at x = 0 facing right with two spawn points (or as many as given); the
  // template's own hitTime is ignored.
  Boss* PlaceBoss(const std::string& prefab = "prefabs/hazards/Boss",
                  const std::string& spawnPoints =
                      R"([{"nextPos": [6, 0], "isRight": true}, {"nextPos": [-5, 0.5]}])") {
    std::string error;
    auto source = engine::Template::Parse(
        R"({"prefab": ")" + prefab + R"(", "rotation": [0, 90, 0], "overrides": {"": {"Boss": {
            "hitTime": 9, "nextSpawnInfos": )" +
            spawnPoints + "}}}}",
        "boss level", &error);
    EXPECT_TRUE(source) << error;
    engine::SceneObject* root = source ? engine::Instantiate(*source) : nullptr;
    return root ? root->GetComponent<Boss>() : nullptr;
  }
  // What the weapon does to a standing boss it strikes.
  void Strike(Boss& boss) {
    ASSERT_FALSE(boss.isFirst);
    boss.GetHit();
    boss.ActiveRagdoll();
    referee->CheckWin();
  }
  float Facing(const Boss& boss) const { return boss.GetTransform().EulerAngles().y; }
};

TEST_F(BossTest, TwoSpawnPointsMeanThreeHitsComingBackAfterARealTimePause) {
  Boss* boss = PlaceBoss();
  ASSERT_TRUE(boss);
  headless.Step();
  referee->GetEnemies();
  ASSERT_TRUE(referee->isBoss);
  EXPECT_EQ(referee->numOfEnemies, 3);
  engine::SceneObject& shield = *boss->shield;
  EXPECT_FALSE(shield.ActiveSelf());

  struct Return {
    glm::vec3 spot;
    float facing;
  };
  const Return returns[] = {{{6, 0, 0}, 270.0f}, {{-5, 0.5f, 0}, 90.0f}};
  for (int hit = 0; hit < 2; ++hit) {
    SCOPED_TRACE(hit);
    Strike(*boss);
    EXPECT_EQ(referee->numOfEnemies, 2 - hit);
    EXPECT_FALSE(boss->isDead);
    EXPECT_TRUE(boss->isFirst);
    EXPECT_FALSE(boss->enemyDetection->Enabled());
    // The camera's slow motion after a strike: game time crawls, the pause does not.
    SlowMotion(0.1f);
    Seconds(2.95);
    EXPECT_NE(boss->GetTransform().Position(), returns[hit].spot) << "still down at 2.95 s";
    Seconds(0.1);
    EXPECT_EQ(boss->GetTransform().Position(), returns[hit].spot);
    EXPECT_TRUE(shield.ActiveSelf());
    EXPECT_TRUE(boss->enemyDetection->Enabled());
    EXPECT_NEAR(Facing(*boss), returns[hit].facing, 1e-3f);
    EXPECT_TRUE(boss->isFirst) << "not vulnerable before its appearing animation ends";
    EXPECT_EQ(boss->animator->GetCurrentStateName(), "Appear");
    SlowMotion(1.0f);
    Seconds(1.3);
    EXPECT_FALSE(boss->isFirst);
    EXPECT_FALSE(shield.ActiveSelf());
  }
  Strike(*boss);
  EXPECT_TRUE(boss->isDead);
  EXPECT_EQ(referee->numOfEnemies, 0);
  EXPECT_TRUE(referee->isDone);
}

TEST_F(BossTest, WithoutSpawnPointsTheFirstHitKills) {
  Boss* boss = PlaceBoss("prefabs/hazards/Boss", "[]");
  headless.Step();
  referee->GetEnemies();
  EXPECT_EQ(referee->numOfEnemies, 1);
  Strike(*boss);
  EXPECT_TRUE(boss->isDead);
  EXPECT_TRUE(referee->isDone);
}

TEST_F(BossTest, ASpecialBossFallsByItsAnimationAndKeepsItsBody) {
  Boss* boss = PlaceBoss("prefabs/hazards/BossDiesByClip");
  ASSERT_TRUE(boss && boss->special);
  headless.Step();
  referee->GetEnemies();
  Strike(*boss);
  headless.Step(2);
  EXPECT_EQ(boss->animator->GetCurrentStateName(), "Dead");
  EXPECT_TRUE(boss->animator->Enabled());
  for (const auto& limb : boss->rbs) EXPECT_TRUE(limb->IsKinematic());
  for (const auto& hit : boss->mainBody) EXPECT_TRUE(hit->Enabled());
  Seconds(3.1);
  EXPECT_EQ(boss->GetTransform().Position(), glm::vec3(6, 0, 0));
  EXPECT_EQ(boss->animator->GetCurrentStateName(), "Appear");
  for (const auto& limb : boss->rbs) EXPECT_TRUE(limb->IsKinematic());
  Seconds(1.3);
  EXPECT_FALSE(boss->isFirst);
  EXPECT_TRUE(boss->rbs[0]->IsKinematic()) << "a special boss's body never goes free";
}

TEST_F(BossTest, TheBossFiresItsHandCannonAtThePlayerInSightButNotWhileDown) {
  auto balls = [] {
    int count = 0;
    for (engine::SceneObject* root : engine::Engine::Current().Scenes().ActiveScene().Roots()) {
      if (root->Name() == "BossBall" && root->ActiveSelf()) ++count;
    }
    return count;
  };
  Boss* boss = PlaceBoss();
  ASSERT_TRUE(boss);
  StandInPlayer({6.0f, 2.0f, 0});  // ahead of the boss, in its sight
  for (int frame = 0; frame < 60 * 3 && balls() == 0; ++frame) headless.Step();
  EXPECT_GT(balls(), 0) << "its attack clip's release fires the hand cannon";

  Strike(*boss);
  const int before = balls();
  boss->Owner().GetComponent<DetecRangeAttack>()->TriggerAttack();
  EXPECT_EQ(balls(), before) << "a boss that is down ignores its attack clip's release";
}

TEST_F(BossTest, ABombCostsAStandingBossOneHitAndADownedBossNone) {
  Boss* boss = PlaceBoss();
  ASSERT_TRUE(boss);
  headless.Step();
  referee->GetEnemies();
  auto bombAt = [&](glm::vec3 position) {
    engine::SceneObject* root = Build("prefabs/hazards/Bomb", position, 0.0f);
    headless.Step();
    return root->GetComponent<Bomb>();
  };
  // Next to the boss's chest: every limb lies within the radius.
  bombAt({1.0f, 1.6f, 0})->Explode();
  EXPECT_EQ(boss->hitTime, 2);
  EXPECT_EQ(referee->numOfEnemies, 2);
  EXPECT_TRUE(boss->isFirst);
  headless.Step(5);
  bombAt({-1.0f, 1.0f, 0})->Explode();
  EXPECT_EQ(boss->hitTime, 2) << "a boss that is down loses nothing";
  EXPECT_EQ(referee->numOfEnemies, 2);
  EXPECT_FALSE(boss->isDead);
}

TEST_F(BossTest, TheShieldLosesTheLevelOnlyWhileTheBossLives) {
  for (const bool bossDead : {false, true}) {
    SCOPED_TRACE(bossDead);
    Boss* boss = PlaceBoss();
    ASSERT_TRUE(boss);
    headless.Step();
    boss->isDead = bossDead;
    boss->shield->SetActive(true);
    referee->isDone = false;
    Player* player = StandInPlayer({0, 4.0f, 0});
    player->Owner().GetComponent<engine::Rigidbody>()->SetVelocity({0, -6, 0});
    headless.Step(40);
    EXPECT_EQ(referee->isDone, !bossDead);
    EXPECT_FALSE(player->isDead) << "the shield tells the referee only";
    engine::Destroy(&boss->Owner());
    engine::Destroy(&player->Owner());
    headless.Step();
  }
}

}  // namespace flingblade::testing
