// What an enemy notices: the player's body entering its sensing volume in clear sight, not
// behind sight-blocking geometry (layer 7) even once in the clear, and only while it lives.

#include "enemies/EnemyDetection.h"
#include "tests/enemies/EnemyFixture.h"

namespace flingblade::testing {

class EnemySensingTest : public EnemyFixture {
 protected:
  // An enemy at the origin facing right; the player floats in front of it at chest height.
  static constexpr glm::vec3 kInFront{1.8f, 1.3f, 0.0f};
  static constexpr glm::vec3 kOutside{8.0f, 1.3f, 0.0f};
};

TEST_F(EnemySensingTest, SightByWhatLiesBetween) {
  struct Case {
    int wallLayer;  // -1: nothing between
    bool seen;
  };
  for (Case c : {Case{-1, true}, Case{7, false}, Case{6, true}, Case{0, true}}) {
    SCOPED_TRACE(::testing::Message() << "wall on layer " << c.wallLayer);
    Enemy* enemy = BuildEnemy({0, 0, 0});
    engine::SceneObject* wall =
        c.wallLayer >= 0 ? Wall({1.0f, 1.3f, 0.0f}, {0.1f, 3.0f, 3.0f}, c.wallLayer) : nullptr;
    Player* player = StandInPlayer(kOutside);
    headless.Step(2);
    player->GetTransform().SetPosition(kInFront);
    headless.Step(2);
    EXPECT_EQ(enemy->detection->IsInArea, c.seen);
    if (c.seen) {
      EXPECT_EQ(enemy->detection->Player(), kInFront);
    }
    for (engine::SceneObject* o : {&enemy->Owner(), wall, &player->Owner()}) {
      if (o) engine::Destroy(o);
    }
    headless.Step();
  }
}

TEST_F(EnemySensingTest, APlayerWhoEnteredBehindCoverIsNotNoticedInTheClear) {
  Enemy* enemy = BuildEnemy({0, 0, 0});
  engine::SceneObject* cover = Wall({1.0f, 1.3f, 0.0f}, {0.1f, 3.0f, 3.0f}, 7);
  Player* player = StandInPlayer(kOutside);
  headless.Step(2);
  player->GetTransform().SetPosition(kInFront);
  headless.Step(2);
  engine::Destroy(cover);  // the player is now in the clear, still inside
  headless.Step(5);
  EXPECT_FALSE(enemy->detection->IsInArea);
  player->GetTransform().SetPosition(kOutside);
  headless.Step(2);
  player->GetTransform().SetPosition(kInFront);
  headless.Step(2);
  EXPECT_TRUE(enemy->detection->IsInArea) << "entering again in the clear";
  player->GetTransform().SetPosition(kOutside);
  headless.Step(2);
  EXPECT_FALSE(enemy->detection->IsInArea);
  EXPECT_TRUE(enemy->detection->isExit);
}

TEST_F(EnemySensingTest, ADeadEnemyNoticesNothing) {
  Enemy* enemy = BuildEnemy({0, 0, 0});
  Player* player = StandInPlayer(kOutside);
  headless.Step(2);
  enemy->isDead = true;
  player->GetTransform().SetPosition(kInFront);
  headless.Step(2);
  EXPECT_FALSE(enemy->detection->IsInArea);
}

}  // namespace flingblade::testing
