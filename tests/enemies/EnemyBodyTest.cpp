// The enemy body as its prefab builds it: going limp, dying grey with its hat and weapon loose,
// the special death by animation, and the bone layout its skinned mesh relies on.

#include "enemies/EnemyAssets.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/enemies/EnemyFixture.h"

namespace flingblade::testing {

class EnemyBodyTest : public EnemyFixture {};

TEST_F(EnemyBodyTest, ActiveRagdollByDeathAndSpecial) {
  struct Case {
    bool isDead;
    bool special;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(::testing::Message() << "isDead " << c.isDead << " special " << c.special);
    Enemy* enemy = BuildEnemy({0, 0, 0});
    ASSERT_TRUE(enemy);
    headless.Step();
    enemy->isDead = c.isDead;
    enemy->special = c.special;
    enemy->ActiveRagdoll();
    headless.Step(3);

    EXPECT_TRUE(enemy->isFirst);
    auto* body = enemy->Owner().GetComponentInChildren<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(body->DrawnMaterial().colour == CharacterRagdoll::kDeadColour, c.isDead);
    EXPECT_EQ(enemy->hat->IsKinematic(), !c.isDead);
    EXPECT_EQ(enemy->hat->Owner().Layer(), c.isDead ? 0 : 9);
    EXPECT_EQ(enemy->weapon->IsKinematic(), !c.isDead);
    // A special body keeps its animated limbs and plays its death instead.
    const bool limp = !c.special;
    for (const auto& rb : enemy->rbs) EXPECT_EQ(rb->IsKinematic(), !limp) << rb->Owner().Name();
    for (const auto& collider : enemy->colliders) EXPECT_EQ(collider->Enabled(), limp);
    for (const auto& collider : enemy->mainBody) EXPECT_EQ(collider->Enabled(), !limp);
    EXPECT_EQ(enemy->animator->Enabled(), !limp);
    if (c.special) {
      EXPECT_EQ(enemy->animator->GetCurrentStateName(), "Dead");
    }
    engine::Destroy(&enemy->Owner());
    headless.Step();
  }
}

TEST_F(EnemyBodyTest, OnlyTheKilledOfTwoEnemiesSharingAMaterialTurnsGrey) {
  Enemy* killed = BuildEnemy({0, 0, 0});
  Enemy* spared = BuildEnemy({3, 0, 0});
  headless.Step();
  const glm::vec4 colour =
      spared->Owner().GetComponentInChildren<engine::SkinnedMeshRenderer>()->DrawnMaterial().colour;
  killed->isDead = true;
  killed->ActiveRagdoll();
  EXPECT_EQ(
      spared->Owner().GetComponentInChildren<engine::SkinnedMeshRenderer>()->DrawnMaterial().colour,
      colour);
  EXPECT_NE(colour, CharacterRagdoll::kDeadColour);
}

TEST_F(EnemyBodyTest, ThePrefabsBonesAreTheMeshsAndItsSecondChildHoldsTheBody) {
  Enemy* enemy = BuildEnemy({0, 0, 0}, 0.0f);
  ASSERT_TRUE(enemy);
  engine::Transform* second = enemy->GetTransform().GetChild(1);
  ASSERT_TRUE(second);
  auto* body = second->Owner().GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_TRUE(body);
  const auto& bones = EnemyAssets::Bones();
  ASSERT_EQ(body->bones.size(), bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    ASSERT_TRUE(body->bones[i]);
    EXPECT_EQ(body->bones[i]->Name(), bones[i].name);
    const glm::vec3 at = body->bones[i]->GetTransform().Position();
    EXPECT_NEAR(glm::distance(at, bones[i].position), 0.0f, 1e-5f) << bones[i].name;
  }
  // Every limb the weapon can strike lies on the enemy layer, the head's as a sphere.
  for (const auto& collider : enemy->mainBody) EXPECT_EQ(collider->Owner().Layer(), 9);
  EXPECT_TRUE(enemy->mainBody[EnemyAssets::BoneIndex("Head")].As<engine::SphereCollider>());
}

}  // namespace flingblade::testing
