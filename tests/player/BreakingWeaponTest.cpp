// A thrown enemy weapon breaking on level geometry: its random cuts make shards that keep its tag
// and layer, its object goes, and the push when it goes blows the shards apart from where it
// broke; with no cuts the push still comes, from where it was.

#include "platform/core/CreateFindDestroy.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/slicing/SliceTarget.h"
#include "player/BrealWeapon.h"
#include "tests/player/PlayerFixture.h"

namespace flingblade::testing {
namespace {

class BreakingWeaponTest : public PlayerFixture {
 protected:
  BreakingWeaponTest() { engine::Physics::SetGravity(glm::vec3(0.0f)); }

  BrealWeapon& ThrownWeapon(glm::vec3 at, int cutTime) {
    engine::SceneObject* thrown = engine::CreateObject("EnemyWeapon");
    thrown->SetTag("EnemyWeapon");
    thrown->SetLayer(8);
    thrown->GetTransform().SetPosition(at);
    thrown->AddComponent<engine::MeshFilter>()->mesh =
        engine::PrimitiveMeshes::Cube({0.2f, 1.2f, 0.1f});
    thrown->AddComponent<engine::MeshRenderer>();
    thrown->AddComponent<engine::SliceTarget>()->density = 50.0f;
    auto* weapon = thrown->AddComponent<BrealWeapon>();
    weapon->cutTime = cutTime;
    weapon->radius = 1.0f;
    weapon->force = 2.0f;
    weapon->separationDistance = 0.02f;
    weapon->bound = engine::Bounds{at, {0.1f, 0.6f, 0.05f}};
    return *weapon;
  }

  // The pieces of thrown weapons: bodies whose child keeps the weapon's tag and layer.
  std::vector<engine::Rigidbody*> Shards() {
    std::vector<engine::Rigidbody*> shards;
    for (engine::SliceTarget* target : engine::FindObjectsOfType<engine::SliceTarget>()) {
      engine::SceneObject* parent = target->Owner().Parent();
      if (target->Owner().CompareTag("EnemyWeapon") && target->Owner().Layer() == 8 && parent) {
        if (auto* body = parent->GetComponent<engine::Rigidbody>()) shards.push_back(body);
      }
    }
    return shards;
  }
};

TEST_F(BreakingWeaponTest, BreaksIntoShardsBlownApartFromWhereItBroke) {
  const glm::vec3 wall(3, 1, 0);
  BrealWeapon& weapon = ThrownWeapon(wall, 2);
  engine::Handle<engine::SceneObject> thrown(&weapon.Owner());
  headless.Step();
  weapon.Cut();
  EXPECT_EQ(weapon.pos, wall);
  EXPECT_NE(weapon.direc, glm::vec3(0.0f));
  headless.Step();
  EXPECT_FALSE(thrown);
  const auto shards = Shards();
  EXPECT_GE(shards.size(), 3u);
  headless.Step();
  for (engine::Rigidbody* shard : shards) {
    const glm::vec3 away = shard->WorldCenterOfMass() - wall;
    EXPECT_GT(glm::dot(shard->Velocity(), away), 0.0f) << shard->Owner().Name();
  }
}

TEST_F(BreakingWeaponTest, WithNoCutsThePushStillComesWhenItGoes) {
  // Shards of an earlier weapon lie around where the second one is removed uncut.
  BrealWeapon& first = ThrownWeapon({0, 0, 0}, 1);
  headless.Step();
  first.Cut();
  headless.Step();
  const auto shards = Shards();
  ASSERT_EQ(shards.size(), 2u);
  for (engine::Rigidbody* shard : shards) shard->SetVelocity(glm::vec3(0.0f));

  BrealWeapon& second = ThrownWeapon({0.05f, 0.3f, 0}, 0);
  headless.Step();
  second.Cut();
  EXPECT_EQ(second.pos, glm::vec3(0.05f, 0.3f, 0));
  EXPECT_EQ(Shards().size(), 2u) << "no cut: the second weapon stays whole";
  EXPECT_FALSE(second.Owner().IsBeingDestroyed());
  headless.Step();
  for (engine::Rigidbody* shard : shards) EXPECT_LT(glm::length(shard->Velocity()), 1e-3f);
  engine::Destroy(&second.Owner());
  headless.Step();
  headless.Step();
  for (engine::Rigidbody* shard : shards) {
    const glm::vec3 away = shard->WorldCenterOfMass() - glm::vec3(0.05f, 0.3f, 0);
    EXPECT_GT(glm::dot(shard->Velocity(), away), 0.0f) << shard->Owner().Name();
  }
}

}  // namespace
}  // namespace flingblade::testing
