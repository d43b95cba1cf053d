// The throwers: a copy of the held weapon aimed at where the player was last seen, turned along
// its flight, of the size it had in the hand; its flight slowed by the time scale; passing
// through enemies and props, broken on level geometry, and gone after killing the player.

#include "enemies/EnemyWeapon.h"
#include "enemies/RandomWeapon.h"
#include "enemies/RangeAttack.h"
#include "enemies/ThrownCopy.h"
#include "platform/core/Time.h"
#include "platform/render/MeshFilter.h"
#include "platform/slicing/SliceTarget.h"
#include "player/BrealWeapon.h"
#include "player/PlayerAssets.h"
#include "tests/enemies/EnemyFixture.h"

namespace flingblade::testing {

class ThrowerTest : public EnemyFixture {
 protected:
  static std::vector<EnemyWeapon*> Copies() { return engine::FindObjectsOfType<EnemyWeapon>(); }
  // A copy flying right at speed 10 from x, at chest height, turned for aim.
  EnemyWeapon* Flying(float x, ThrowAim aim = {0.0f, 1}, bool isRotate = false) {
    engine::SceneObject* held = engine::CreateObject("Knife");
    held->GetTransform().SetPosition({x, 1.3f, 0});
    held->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    held->AddComponent<engine::MeshFilter>()->mesh = PlayerAssets::WeaponMesh(2);
    held->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.5f, 0.1f});
    held->AddComponent<BrealWeapon>()->cutTime = 2;
    held->AddComponent<engine::SliceTarget>();
    EnemyWeapon* copy = ThrownCopy::Throw(*held, aim, isRotate, 1.0f, {1, 0, 0});
    engine::Destroy(held);
    return copy;
  }
};

TEST_F(ThrowerTest, AThrowAimsAtThePlayerLevelAboveAndBelow) {
  struct Case {
    glm::vec3 player;  // relative to the thrower's chest
    float direc;
    int z;
  };
  for (Case c : {Case{{-4, 0, 0}, 180.0f, 1}, Case{{4, 0, 0}, 0.0f, 1}, Case{{-3, 3, 0}, 135.0f, 1},
                 Case{{-3, -3, 0}, 135.0f, -1}, Case{{3, -3, 0}, 45.0f, -1}}) {
    SCOPED_TRACE(::testing::Message() << "player at " << c.player.x << ", " << c.player.y);
    const glm::vec3 chest(2.0f, 1.3f, 0.0f);
    const ThrowAim aim = ThrownCopy::Aim(chest, chest + c.player);
    EXPECT_NEAR(aim.direc, c.direc, 1e-3f);
    EXPECT_EQ(aim.z, c.z);
    // The copy's local y points at the player: a turn of direc * z - 90 about the view axis.
    // Flipped (isRotate), it points away from the player.
    for (bool isRotate : {false, true}) {
      EnemyWeapon* copy = Flying(chest.x, aim, isRotate);
      const glm::vec3 up = copy->GetTransform().Rotation() * glm::vec3(0, 1, 0);
      EXPECT_NEAR(glm::dot(up, glm::normalize(c.player)), isRotate ? -1.0f : 1.0f, 1e-4f);
      engine::Destroy(&copy->Owner());
    }
  }
}

TEST_F(ThrowerTest, TheReleaseThrowsOneCopyTurnedAlongItsFlightAtItsHeldSize) {
  engine::SceneObject* root = Build("prefabs/enemies/Thrower", {0, 0, 0}, -90);
  Player* player = StandInPlayer({-12, 4, 0});
  headless.Step(2);
  player->GetTransform().SetPosition({-5, 3.3f, 0});  // in sight, above and to the left
  headless.Step(2);
  auto* attack = root->GetComponentInChildren<RangeAttack>();
  ASSERT_TRUE(attack->IsInArea);
  EXPECT_FLOAT_EQ(attack->weapon->GetTransform().LocalScale().x, 0.01f);
  attack->anim->Play(RangeAttack::kAttackState);
  attack->AttackRange();
  attack->Attack();  // a second call in the same release throws nothing more
  ASSERT_EQ(Copies().size(), 1u);
  EnemyWeapon* copy = Copies().front();
  EXPECT_EQ(copy->GetTransform().LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(attack->z, 1);
  const float turn = copy->GetTransform().EulerAngles().z;
  EXPECT_NEAR(turn, attack->direc - 90.0f, 1e-2f);
  // Its local y points at the player.
  const glm::vec3 up = copy->GetTransform().Rotation() * glm::vec3(0, 1, 0);
  const glm::vec3 toPlayer =
      glm::normalize(player->GetTransform().Position() - attack->GetTransform().Position());
  EXPECT_NEAR(glm::dot(up, toPlayer), 1.0f, 1e-4f);
  EXPECT_FALSE(attack->isReady);
}

TEST_F(ThrowerTest, ACopyFliesThroughEnemiesAndPropsAndBreaksOnLevelGeometry) {
  for (int wallLayer : {6, 7}) {
    SCOPED_TRACE(::testing::Message() << "wall on layer " << wallLayer);
    engine::SceneObject* enemy = &BuildEnemy({0, 0, 0})->Owner();
    engine::SceneObject* prop = Wall({-2, 1.3f, 0}, {0.3f, 0.3f, 0.3f}, 0);
    engine::SceneObject* wall = Wall({3, 1.3f, 0}, {0.5f, 4, 3}, wallLayer);
    engine::Handle<engine::SceneObject> flying(&Flying(-4)->Owner());
    headless.StepSeconds(0.35);  // past the prop, into the enemy
    ASSERT_TRUE(flying);
    EXPECT_GT(flying->GetTransform().Position().x, -0.7f);
    headless.StepSeconds(0.2);  // out through the enemy's back
    ASSERT_TRUE(flying);
    EXPECT_GT(flying->GetTransform().Position().x, 1.2f);
    headless.StepSeconds(0.4);  // onto the wall: broken into shards
    EXPECT_FALSE(flying);
    EXPECT_TRUE(Copies().empty()) << "the shards fly no more";
    for (engine::SceneObject* o : {enemy, prop, wall}) engine::Destroy(o);
    for (EnemyWeapon* shard : Copies()) engine::Destroy(&shard->Owner());
    headless.Step();
  }
}

TEST_F(ThrowerTest, ACopyKillsThePlayerOnceAndIsGone) {
  Player* player = StandInPlayer({0, 1.3f, 0});
  EnemyWeapon* copy = Flying(-3);
  engine::Handle<engine::SceneObject> flying(&copy->Owner());
  headless.StepSeconds(0.5);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(referee->isDone);
  EXPECT_FALSE(flying);

  referee->isDone = false;  // a second copy meets a dead player: it goes, and reports nothing
  engine::Handle<engine::SceneObject> second(&Flying(-3)->Owner());
  headless.StepSeconds(0.5);
  EXPECT_FALSE(second);
  EXPECT_FALSE(referee->isDone);
}

TEST_F(ThrowerTest, ACopySlowsWithTheTimeScale) {
  EnemyWeapon* copy = Flying(0);
  // As a held touch slows the game: the physics steps follow the slowed clock.
  engine::Time::SetTimeScale(0.05f);
  engine::Time::SetFixedDeltaTime(0.05f * 0.03f);
  headless.StepSeconds(0.5);
  const float before = copy->GetTransform().Position().x;
  headless.StepSeconds(1.0);
  const float moved = copy->GetTransform().Position().x - before;
  engine::Time::SetTimeScale(1.0f);
  engine::Time::SetFixedDeltaTime(engine::Time::kProjectFixedStep);
  EXPECT_NEAR(moved, 0.5f, 0.02f) << "0.5 units in a second of real time";
}

TEST_F(ThrowerTest, AFixedLookIsTakenAndTheChooserGoesSoCopiesKeepIt) {
  engine::SceneObject* root = Build("prefabs/enemies/Thrower", {0, 0, 0}, -90);
  auto* attack = root->GetComponentInChildren<RangeAttack>();
  engine::SceneObject& held = *attack->weapon;
  auto* chooser = held.GetComponent<RandomWeapon>();
  ASSERT_TRUE(chooser);
  // A second thrower built with the third look fixed.
  chooser->isNotRandom = true;
  chooser->id = 2;
  const WeaponProp third = chooser->weapons[2];
  engine::SceneObject* fixed = engine::Instantiate(*root);
  auto* fixedHeld = fixed->GetComponentInChildren<RangeAttack>()->weapon.Get();
  EXPECT_EQ(fixedHeld->GetComponent<engine::MeshFilter>()->mesh, third.mesh);
  EXPECT_EQ(fixedHeld->GetComponent<RandomWeapon>()->isCircle, third.isCircle);
  headless.StepSeconds(0.25);
  EXPECT_FALSE(fixedHeld->GetComponent<RandomWeapon>()) << "gone 0.2 s after it chose";
  auto* copy = ThrownCopy::Throw(*fixedHeld, {90.0f, 1}, false, 1.0f, {0, 1, 0});
  EXPECT_EQ(copy->Owner().GetComponent<engine::MeshFilter>()->mesh, third.mesh);
  EXPECT_FALSE(copy->Owner().GetComponent<RandomWeapon>());
}

}  // namespace flingblade::testing
