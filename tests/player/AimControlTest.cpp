// The aim-and-launch control on the test level: aim rotation by drag direction, the capped
// impulse and the recoil, taps, the vanish and appear effects, and the clock it sets.

#include <cmath>

#include "flow/GameControl.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "player/CameraFollow.h"
#include "player/Player.h"
#include "player/TouchController.h"
#include "player/WeaponChange.h"
#include "tests/player/PlayerFixture.h"

namespace flingblade::testing {

namespace {

constexpr glm::vec2 kPress{500.0f, 900.0f};

// Counts the live copies of an effect template (a copy keeps its template's name).
int CountObjects(const std::string& name) {
  int n = 0;
  engine::Engine::Current().Scenes().ActiveScene().Visit(false, [&](const engine::SceneObject& o) {
    n += o.Name() == name ? 1 : 0;
    return true;
  });
  return n;
}

}  // namespace

class AimControlTest : public PlayerFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Build("player/TestLevel"));
    headless.Step();
    control = TouchController::Instance();
    ASSERT_TRUE(control);
    weapon = control->weapon.Get();
    arrow = control->directionOb.Get();
    ASSERT_TRUE(weapon && arrow);
  }

  // Touch, drag by offset, and release.
  void Throw(glm::vec2 offset) {
    Down(kPress);
    Drag(kPress + offset);
    Up(kPress + offset);
  }

  TouchController* control = nullptr;
  engine::Rigidbody* weapon = nullptr;
  engine::SceneObject* arrow = nullptr;
};

TEST_F(AimControlTest, ArrowAndWeaponTurnAlongTheDrag) {
  struct Case {
    const char* name;
    glm::vec2 drag;
    float angle;
    int aimSign;
    float rotation;
  };
  const Case cases[] = {
      {"right", {300, 0}, 0, 1, -90},
      {"up", {0, 300}, 90, 1, 0},
      {"left", {-300, 0}, 180, 1, 90},
      {"down", {0, -300}, 90, -1, -180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Down(kPress);
    Drag(kPress + c.drag);
    EXPECT_NEAR(control->angle, c.angle, 1e-3f);
    EXPECT_EQ(control->aimSign, c.aimSign);
    EXPECT_NEAR(control->AimRotation(), c.rotation, 1e-3f);
    // The arrow's up axis points from the touch-down point towards the finger.
    const glm::vec3 along(glm::normalize(c.drag), 0.0f);
    EXPECT_NEAR(glm::dot(arrow->GetTransform().Up(), along), 1.0f, 1e-4f);
    EXPECT_TRUE(arrow->ActiveSelf());
    Up(kPress + c.drag);
    // The weapon leaves tip first along the throw.
    EXPECT_NEAR(glm::dot(weapon->Owner().GetTransform().Up(), along), 1.0f, 1e-2f);
    EXPECT_FALSE(arrow->ActiveSelf());
  }
}

TEST_F(AimControlTest, ImpulseGrowsWithTheDragUpToDefaultLengthThenStaysCapped) {
  const float length = control->defaultLength;
  const float perPixel = control->defaultForce;
  const glm::vec2 direction = glm::normalize(glm::vec2(3, 4));
  struct Case {
    float drag;       // pixels
    float impulse;    // N s, the capped drag length times the force per pixel
    float arrowSize;  // the arrow's scale while aiming
  };
  const Case cases[] = {
      {0.25f * length, 0.25f * length * perPixel, 0.25f},
      {0.5f * length, 0.5f * length * perPixel, 0.5f},
      {length, length * perPixel, 1.0f},
      {2.0f * length, length * perPixel, 1.0f},
      {3.0f * length, length * perPixel, 1.0f},
  };
  const float mass = weapon->Mass();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    Down(kPress);
    Drag(kPress + direction * c.drag);
    EXPECT_NEAR(arrow->GetTransform().LocalScale().x, c.arrowSize, 1e-4f);
    Up(kPress + direction * c.drag);
    EXPECT_NEAR(glm::length(control->force), c.impulse, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(glm::vec2(control->force)), direction), 1.0f, 1e-5f);
    // One frame has run since the release: at most two steps of gravity on top of J / m.
    const glm::vec3 v = weapon->Velocity();
    EXPECT_NEAR(v.x, control->force.x / mass, 0.05f);
    EXPECT_NEAR(v.y, control->force.y / mass, 0.35f);
  }
}

TEST_F(AimControlTest, TheBodyRecoilsAgainstTheThrow) {
  Player* body = control->ragdollPlayer.Get();
  ASSERT_TRUE(body && !body->rbs.empty());
  engine::Rigidbody* pelvis = body->rbs[0].Get();
  Throw({400, 100});
  EXPECT_LT(pelvis->Velocity().x, -0.5f);
  EXPECT_GT(weapon->Velocity().x, 20.0f);
}

TEST_F(AimControlTest, ATapReleasesWithNoImpulseTurnedToTheLastAim) {
  Down(kPress);
  Up(kPress);
  EXPECT_EQ(control->force, glm::vec3(0.0f));
  // No drag yet at all: angle and aimSign are 0, so the weapon is turned by -90 degrees.
  EXPECT_NEAR(control->AimRotation(), -90.0f, 1e-5f);
  EXPECT_NEAR(weapon->Owner().GetTransform().Up().x, 1.0f, 1e-3f);
  EXPECT_LT(std::abs(weapon->Velocity().x), 0.05f);

  Throw({0, 300});
  Down(kPress);
  Up(kPress);
  EXPECT_EQ(control->force, glm::vec3(0.0f));
  EXPECT_NEAR(control->AimRotation(), 0.0f, 1e-5f);  // the up drag's aim is kept
}

TEST_F(AimControlTest, EffectsOnlyAfterATouchThatDragged) {
  struct Step {
    const char* what;
    glm::vec2 drag;  // zero: a tap
    int effectsAtNextDown;
  };
  const Step steps[] = {
      {"the first touch of the level", {0, 0}, 0},
      {"after a tap", {300, 200}, 0},
      {"after a drag", {0, 0}, 1},
      {"after a tap again", {0, 0}, 0},
  };
  int before = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Down(kPress);
    EXPECT_EQ(CountObjects("Disappear") - before, s.effectsAtNextDown);
    EXPECT_EQ(CountObjects("Appear") - before, s.effectsAtNextDown);
    before = CountObjects("Appear");
    if (s.drag != glm::vec2(0.0f)) Drag(kPress + s.drag);
    Up(kPress + s.drag);
  }
}

TEST_F(AimControlTest, SpinningWeaponsTurnWhenThrownWithinTheirLimit) {
  struct Case {
    int weapon;
    bool spins;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.weapon);
    control->weaponChange->ChangeWeapon(c.weapon);
    headless.Step();
    Throw({400, 100});
    headless.Step(10);
    const float spin = std::abs(weapon->AngularVelocity().z);
    if (c.spins) {
      // Held at the weapon's AngularSpeedLimit, less a step of angular drag.
      EXPECT_LE(spin, 10.0f);
      EXPECT_GT(spin, 9.5f);
    } else {
      EXPECT_LT(spin, 0.5f);
    }
  }
}

TEST_F(AimControlTest, TouchDownPutsTheBodyOnTheWeapon) {
  engine::SceneObject* bone = control->rootBone.Get();
  ASSERT_TRUE(bone);
  const glm::vec3 at = weapon->Owner().GetTransform().Position();
  Down(kPress);
  EXPECT_LT(glm::distance(bone->GetTransform().Position(), at), 0.1f);
  EXPECT_FALSE(weapon->IsKinematic());
  EXPECT_TRUE(control->isHold && control->isStart);
}

TEST_F(AimControlTest, TheClockThroughHoldReleaseAndSlowMotion) {
  auto* camera = engine::FindObjectOfType<CameraFollow>();
  ASSERT_TRUE(camera);
  const float wait = camera->waitTime;
  struct Expect {
    float scale;
    float step;
  };
  auto check = [](const char* when, Expect e) {
    SCOPED_TRACE(when);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), e.scale);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), e.step);
  };
  const Expect normal{1.0f, 0.015f}, held{0.05f, 0.0015f}, slow{0.1f, 0.003f};

  check("before any touch", normal);
  Down(kPress);
  check("held", held);
  Drag(kPress + glm::vec2(200, 0));
  check("aiming", held);
  Up(kPress + glm::vec2(200, 0));
  check("released", normal);

  // A strike while nothing is held: slow for the wait, then normal again.
  camera->StartSequence(camera->SlowMotion());
  check("slow motion", slow);
  headless.StepSeconds(wait * 0.5);
  check("during the wait", slow);
  headless.StepSeconds(wait * 0.5 + 0.05);
  check("after the wait", normal);

  // A strike during a hold: the wait ends with the touch held and leaves the clock to it.
  Down(kPress);
  camera->StartSequence(camera->SlowMotion());
  headless.StepSeconds(wait + 0.1);
  check("the wait ended during the hold", slow);
  Up(kPress);
  check("released after the slow motion", normal);

  // A touch during the wait takes the clock; the wait's end leaves it alone.
  camera->StartSequence(camera->SlowMotion());
  Down(kPress);
  headless.StepSeconds(wait + 0.1);
  check("touched during the wait", held);
  Up(kPress);
}

TEST_F(AimControlTest, AfterTheLevelIsDecidedTouchesNoLongerThrow) {
  auto* referee = engine::CreateObject("Referee")->AddComponent<GameControl>();
  headless.Step();
  Down(kPress);
  Drag(kPress + glm::vec2(100, 0));
  referee->isDone = true;

  // A drag drops the hold, and nothing else changes.
  Drag(kPress + glm::vec2(300, 0));
  EXPECT_FALSE(control->isHold);
  EXPECT_NEAR(control->distance, 100.0f, 1e-4f);
  // The release throws nothing and leaves the slowed clock as it is.
  Up(kPress + glm::vec2(300, 0));
  EXPECT_EQ(control->force, glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), TouchController::kHoldTimeScale);

  // A touch-down still marks the level as touched, and does nothing else.
  engine::Time::SetTimeScale(1.0f);
  control->isStart = false;
  // The weapon lies away from the body, so a touch-down that still worked would be plain to see.
  weapon->GetTransform().Translate({3.0f, 0.0f, 0.0f});
  Down(kPress);
  EXPECT_TRUE(control->isStart);
  EXPECT_FALSE(control->isHold);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_GT(glm::distance(control->rootBone->GetTransform().Position(), weapon->Position()), 2.5f);
}

// The hint's ghost drag: the arrow shown for a drag with no finger is the arrow the same drag
// shows, at the weapon; it throws nothing, leaves the clock alone and never hides a real aim.
TEST_F(AimControlTest, ThePreviewShowsTheArrowOfTheSameDragWithoutThrowing) {
  const glm::vec2 drags[] = {{450, 0}, {-120, -200}, {0, 2.0f * control->defaultLength}};
  for (const glm::vec2 drag : drags) {
    SCOPED_TRACE(drag.x);
    SCOPED_TRACE(drag.y);
    Down(kPress);
    Drag(kPress + drag);
    const glm::quat realTurn = arrow->GetTransform().Rotation();
    const glm::vec3 realScale = arrow->GetTransform().LocalScale();
    control->HideAim();
    EXPECT_TRUE(arrow->ActiveSelf()) << "a finger is aiming";
    Up(kPress + drag);
    headless.Step(60);

    const glm::vec3 before = weapon->Owner().GetTransform().Position();
    const glm::vec3 velocity = weapon->Velocity();
    control->ShowAim(drag);
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_NEAR(glm::abs(glm::dot(arrow->GetTransform().Rotation(), realTurn)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(arrow->GetTransform().LocalScale(), realScale), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(glm::vec2(arrow->GetTransform().Position()), glm::vec2(before)), 0.0f,
                1e-4f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(control->isHold);
    EXPECT_NEAR(glm::distance(weapon->Velocity(), velocity), 0.0f, 1e-5f) << "nothing is thrown";
    control->HideAim();
    EXPECT_FALSE(arrow->ActiveSelf());
  }
}

}  // namespace flingblade::testing
