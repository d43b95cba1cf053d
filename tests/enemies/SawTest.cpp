// Saws: rests at each end in game time, travel at their speed in game time, a spin of a fixed
// angle every frame whatever the time scale, and a kill on touching the player's body.

#include "enemies/Saw.h"
#include "tests/enemies/HazardFixture.h"

namespace flingblade::testing {

class SawTest : public HazardFixture {
 protected:
  // The prefab's track: ends 4 apart; the test sets the rest, speed and spin.
  Saw* PlaceSaw(float waitTime, float speed, float angularV) {
    engine::SceneObject* track = Build("prefabs/hazards/Saw", {0, 5, 0}, 0.0f);
    Saw* saw = track->GetComponentInChildren<Saw>();
    saw->waitTime = waitTime;
    saw->speed = speed;
    saw->angularV = angularV;
    return saw;
  }
  static float Spin(const Saw& saw) { return saw.GetTransform().LocalEulerAngles().z; }
};

TEST_F(SawTest, ItRestsAtEachEndAndTravelsInGameTime) {
  struct Case {
    float timeScale;
  };
  for (const Case c : {Case{1.0f}, Case{0.05f}}) {
    SCOPED_TRACE(c.timeScale);
    SlowMotion(c.timeScale);
    Saw* saw = PlaceSaw(0.5f, 2.0f, -5.0f);
    headless.Step();
    const glm::vec3 end1(-2, 5, 0);
    EXPECT_EQ(saw->GetTransform().Position(), end1) << "it starts at pos1";
    // Rest 0.5 s, travel 4 units at 2 a second (2 s), rest 0.5 s, travel back: in game time.
    double leftEnd1 = -1, reachedEnd2 = -1, leftEnd2 = -1;
    const double start = engine::Time::GameTime();
    while (engine::Time::GameTime() - start < 3.2) {
      headless.Step();
      const float x = saw->GetTransform().Position().x;
      const double t = engine::Time::GameTime() - start;
      if (leftEnd1 < 0 && x > -2.0f) leftEnd1 = t;
      if (reachedEnd2 < 0 && x >= 2.0f) reachedEnd2 = t;
      if (reachedEnd2 > 0 && leftEnd2 < 0 && x < 2.0f) leftEnd2 = t;
    }
    const double frame = engine::Time::DeltaTime();
    EXPECT_NEAR(leftEnd1, 0.5, 3 * frame);
    EXPECT_NEAR(reachedEnd2, 2.5, 3 * frame);
    EXPECT_NEAR(leftEnd2, 3.0, 4 * frame);
    engine::Destroy(saw->Owner().Parent());
    headless.Step();
  }
}

TEST_F(SawTest, ItSpinsAFixedAngleEveryFrameWhateverTheTimeScale) {
  Saw* saw = PlaceSaw(0.0f, 1.0f, -5.0f);
  headless.Step();
  for (const float timeScale : {1.0f, 0.05f}) {
    SlowMotion(timeScale);
    const float before = Spin(*saw);
    headless.Step(3);
    EXPECT_NEAR(std::fmod(before - Spin(*saw) + 360.0f, 360.0f), 15.0f, 1e-3f) << timeScale;
  }
}

TEST_F(SawTest, ASawWithOneSideOnlySpinsAndEqualEndsAlternateInPlace) {
  Saw* still = PlaceSaw(0.2f, 3.0f, 4.0f);
  still->isOneSide = true;
  still->pos2->GetTransform().SetPosition({10, 5, 0});
  Saw* same = PlaceSaw(0.2f, 3.0f, 4.0f);
  same->pos2->GetTransform().SetPosition(same->pos1->GetTransform().Position());
  headless.Step();
  EXPECT_FALSE(same->whichPos) << "pos2 is where it already is";
  Seconds(1.0);
  EXPECT_EQ(still->GetTransform().Position(), glm::vec3(-2, 5, 0));
  EXPECT_EQ(same->GetTransform().Position(), glm::vec3(-2, 5, 0));
}

TEST_F(SawTest, TouchingThePlayersBodyKillsThemEvenWhenAlreadyDead) {
  Saw* saw = PlaceSaw(10.0f, 1.0f, 0.0f);
  engine::SceneObject* playerRoot = Build("prefabs/player/Player", {-2.0f, 6.5f, 0}, 0.0f);
  Player* player = playerRoot->GetComponent<Player>();
  player->isDead = true;  // the saw makes no already-dead test
  headless.Step(40);
  EXPECT_TRUE(referee->isDone);
  EXPECT_TRUE(player->isDead);
  (void)saw;
}

}  // namespace flingblade::testing
