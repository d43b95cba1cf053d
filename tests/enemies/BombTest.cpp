// Bombs: one contact sets a bomb off; its blast kills the living enemies and the player in its
// radius whatever stands between, pushes the player's body away, leaves the dead alone and sets
// off the bombs in range, each of which goes off once however the radii overlap.

#include <vector>

#include "enemies/Bomb.h"
#include "platform/core/Handle.h"
#include "tests/enemies/HazardFixture.h"

namespace flingblade::testing {

class BombTest : public HazardFixture {
 protected:
  BombTest() { Wall({0, -0.5f, 0}, {60, 1, 3}, 6); }  // the floor, top at y = 0

  Bomb* PlaceBomb(glm::vec3 position) {
    engine::SceneObject* root = Build("prefabs/hazards/Bomb", position, 0.0f);
    return root ? root->GetComponent<Bomb>() : nullptr;
  }
  static int Count(const std::string& name) {
    int count = 0;
    for (engine::SceneObject* root : engine::Engine::Current().Scenes().ActiveScene().Roots()) {
      if (root->Name() == name) ++count;
    }
    return count;
  }
};

TEST_F(BombTest, ABlastKillsTheLivingAroundItAndSetsOffTheBombsInRangeOnce) {
  Bomb* first = PlaceBomb({0, 0.5f, 0});
  Bomb* second = PlaceBomb({2.0f, 2.6f, 0});  // in the first's radius
  Bomb* third = PlaceBomb({5.0f, 2.6f, 0});   // only in the second's
  Bomb* far = PlaceBomb({12.0f, 0.5f, 0});    // in nobody's
  Enemy* near = BuildEnemy({2.2f, 0, 0}, -90.0f);
  Enemy* sheltered = BuildEnemy({-2.6f, 0, 0});
  engine::SceneObject* wall = Wall({-1.4f, 1.5f, 0}, {0.3f, 3, 2}, 6);
  engine::SceneObject* obstacle = Wall({-1.9f, 1.5f, 0}, {0.2f, 3, 2}, 7);
  Enemy* reachedByChain = BuildEnemy({7.5f, 0, 0}, -90.0f);
  Enemy* dead = BuildEnemy({0.9f, 0, 0});
  engine::SceneObject* playerRoot = Build("prefabs/player/Player", {-1.0f, 0, 0}, 0.0f);
  ASSERT_TRUE(first && second && third && far && near && sheltered && reachedByChain && dead &&
              playerRoot);
  Player* player = playerRoot->GetComponent<Player>();
  engine::Rigidbody* pelvis = Player::RootBoneOf(*playerRoot)->GetComponent<engine::Rigidbody>();
  headless.Step();
  dead->isDead = true;
  dead->ActiveRagdoll();
  referee->GetEnemies();
  ASSERT_EQ(referee->numOfEnemies, 4);

  // A falling crate sets the first bomb off.
  engine::SceneObject* crate = engine::CreateObject("Crate");
  crate->GetTransform().SetPosition({0, 1.4f, 0});
  crate->AddComponent<engine::Rigidbody>();
  crate->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.3f));
  for (int frame = 0; frame < 30 && !first->HasExploded(); ++frame) headless.Step();
  ASSERT_TRUE(first->HasExploded());
  const glm::vec3 pushed = pelvis->Velocity();
  headless.Step();
  // Only the first bomb reaches the sheltered enemy; the second one throws the near one down.
  engine::Rigidbody& shelteredRoot = *sheltered->rbs[0];
  const glm::vec3 thrown = shelteredRoot.Velocity();

  for (Bomb* bomb : {second, third}) EXPECT_TRUE(bomb->HasExploded());
  EXPECT_FALSE(far->HasExploded());
  EXPECT_EQ(Count("Explosion"), 3) << "each bomb goes off once";
  for (Enemy* enemy : {near, sheltered, reachedByChain}) {
    EXPECT_TRUE(enemy->isDead);
    EXPECT_TRUE(enemy->isFirst);
  }
  EXPECT_EQ(referee->numOfEnemies, 1) << "the dead enemy is not counted again";
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(referee->isDone);
  EXPECT_GT(glm::dot(pushed, pelvis->Position() - glm::vec3(0, 0.5f, 0)), 0.0f)
      << "the player's body is pushed away from the blast";
  EXPECT_GT(glm::dot(thrown, shelteredRoot.Position() - glm::vec3(0, 0.5f, 0)), 1.0f)
      << "so is a killed enemy's";

  engine::Handle<engine::SceneObject> gone[] = {&first->Owner(), &second->Owner(), &third->Owner()};
  Seconds(0.6);
  for (const auto& bomb : gone) EXPECT_FALSE(bomb) << "removed once its ring has grown";
  EXPECT_TRUE(engine::Handle<engine::SceneObject>(wall));
  EXPECT_TRUE(engine::Handle<engine::SceneObject>(obstacle));
  EXPECT_FALSE(far->HasExploded());
}

TEST_F(BombTest, TheBlastLeavesTheBombEmptyAFrameLaterAndRemovesItWithTheRing) {
  Bomb* bomb = PlaceBomb({0, 3, 0});
  headless.Step();
  engine::SceneObject& object = bomb->Owner();
  const engine::Handle<engine::SceneObject> handle(&object);
  engine::SceneObject* ring = bomb->wave.Get();
  bomb->Explode();
  EXPECT_EQ(Count("Explosion"), 1);
  headless.Step();
  EXPECT_EQ(object.Components().size() - 1, 0u) << "only the bomb component is left";
  EXPECT_EQ(object.GetTransform().ChildCount(), 1) << "the fuse is gone, the ring stays";
  Seconds(0.35);
  EXPECT_GT(ring->GetTransform().LocalScale().x, 5.0f);
  EXPECT_TRUE(handle);
  Seconds(0.2);
  EXPECT_FALSE(handle);
}

TEST_F(BombTest, AMovingBombShuttlesBetweenItsEndsAtItsSpeed) {
  engine::SceneObject* root = Build("prefabs/hazards/MovingBomb", {0, 3, 0}, 0.0f);
  Bomb* bomb = root->GetComponent<Bomb>();
  headless.Step();
  EXPECT_EQ(bomb->startPos, glm::vec2(-2, 3));
  EXPECT_EQ(bomb->endPos, glm::vec2(2, 3));
  EXPECT_FALSE(bomb->spark->ActiveSelf()) << "no burning fuse on a moving bomb";
  // status starts false: first towards endPos at 2 units a second, so there within 1 s, then
  // back; z stays 0.
  double reachedEnd = -1, backAtStart = -1;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    headless.Step();
    const glm::vec3 p = root->GetTransform().Position();
    EXPECT_EQ(p.z, 0.0f);
    if (reachedEnd < 0 && p.x > 1.9f) reachedEnd = engine::Time::GameTime();
    if (reachedEnd > 0 && backAtStart < 0 && p.x < -1.9f) backAtStart = engine::Time::GameTime();
  }
  EXPECT_GT(reachedEnd, 0.9);
  EXPECT_LT(reachedEnd, 1.1);
  EXPECT_NEAR(backAtStart - reachedEnd, 1.9, 0.1);
}

}  // namespace flingblade::testing
