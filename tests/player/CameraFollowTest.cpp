// The game camera: the limits its markers give (swapped x limits for a narrow level, crossed y
// limits), the opening and playing sizes, and the end-of-level zoom.

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "player/CameraFollow.h"
#include "player/Player.h"
#include "tests/player/PlayerFixture.h"

namespace flingblade::testing {

// These tests reach the camera two ways: some build a bare one here and call ComputeLimits, Goal
// or StartFollow themselves, others load the test level and watch the component work frame by
// frame. MakeCamera fills in cam, target and smoothTime before a frame has run. Markers are told
// apart by tag, so one left over from an earlier case would affect the limits of the next.
class CameraFollowTest : public PlayerFixture {
 protected:
  // A camera of playing size 5 on the 1080 x 1920 reference screen: half the view is 2.8125
  // wide, so ratio = 2.8125.
  CameraFollow* MakeCamera(engine::SceneObject* target) {
    engine::SceneObject* object = engine::CreateObject("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = 5.0f;
    auto* follow = object->AddComponent<CameraFollow>();
    follow->cam = camera;
    follow->target = target;
    follow->smoothTime = 0.1f;
    return follow;
  }
  engine::SceneObject* Marker(const std::string& tag, glm::vec2 at) {
    engine::SceneObject* m = engine::CreateObject(tag);
    m->SetTag(tag);
    m->GetTransform().SetPosition(glm::vec3(at, 0.0f));
    return m;
  }
};

TEST_F(CameraFollowTest, LimitsFromTheMarkers) {
  constexpr float kHalfWidth = 2.8125f;
  struct Case {
    const char* name;
    glm::vec2 left, right, target, goal;
  };
  const Case cases[] = {
      // View inside the markers: left edge at L.x, right edge at R.x, bottom 3.25 below L.y,
      // top at R.y.
      {"inside", {-12, -1.5f}, {12, 9}, {0, 2}, {0, 2}},
      {"past the left", {-12, -1.5f}, {12, 9}, {-20, 2}, {-12 + kHalfWidth, 2}},
      {"past the right", {-12, -1.5f}, {12, 9}, {20, 2}, {12 - kHalfWidth, 2}},
      {"below", {-12, -1.5f}, {12, 9}, {0, -10}, {0, -1.5f + 5 - 3.25f}},
      {"above", {-12, -1.5f}, {12, 9}, {0, 30}, {0, 9 - 5}},
      // Markers closer than the view is wide: the x limits swap, the camera stays between
      // R.x - ratio and L.x + ratio, where it covers both markers.
      {"narrow, left of both", {-1, 0}, {1, 20}, {-5, 5}, {1 - kHalfWidth, 5}},
      {"narrow, right of both", {-1, 0}, {1, 20}, {5, 5}, {-1 + kHalfWidth, 5}},
      {"narrow, between", {-1, 0}, {1, 20}, {0.5f, 5}, {0.5f, 5}},
      // Crossed y limits (minimum 11.75, maximum 0) are not swapped: below the minimum takes
      // the minimum, anything else the maximum.
      {"crossed y, below", {-12, 10}, {12, 5}, {0, 3}, {0, 11.75f}},
      {"crossed y, above", {-12, 10}, {12, 5}, {0, 12}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* left = Marker("MaxLeft", c.left);
    engine::SceneObject* right = Marker("MaxRight", c.right);
    engine::SceneObject* target = engine::CreateObject("Target");
    CameraFollow* follow = MakeCamera(target);
    headless.Step();
    // The limits depend on the camera's size as well as on the markers, so they are computed after
    // both are in place. Goal is meaningful after this call.
    follow->ComputeLimits();
    EXPECT_FLOAT_EQ(follow->ratio, kHalfWidth);
    const glm::vec2 goal = follow->Goal(c.target);
    EXPECT_NEAR(goal.x, c.goal.x, 1e-4f);
    EXPECT_NEAR(goal.y, c.goal.y, 1e-4f);
    // Markers, target and camera go together, and the frame after it lets the removal finish, so
    // the next row's tag lookup meets its own two markers.
    for (engine::SceneObject* o : {left, right, target, &follow->Owner()}) engine::Destroy(o);
    headless.Step();
  }
}

// The stages run in the order a level does: wide opening, StartFollow, playing size, then RoomOut.
// Each stage starts from the state the one before it left, so the steps can't be reordered.
TEST_F(CameraFollowTest, OpensWideFollowsAfterStartAndZoomsOnTheBodyWhenLost) {
  ASSERT_TRUE(Build("player/TestLevel"));
  headless.Step();
  auto* follow = engine::FindObjectOfType<CameraFollow>();
  ASSERT_TRUE(follow && follow->cam);
  engine::Camera* cam = follow->cam.Get();
  EXPECT_FLOAT_EQ(cam->orthographicSize, CameraFollow::kOpeningSize);
  EXPECT_FLOAT_EQ(follow->size, 7.0f);  // the template's playing size
  const glm::vec3 opening = follow->GetTransform().Position();
  // The position is compared exactly: until StartFollow is called even a small drift towards the
  // target counts as a failure.
  headless.StepSeconds(1.0);
  EXPECT_EQ(follow->GetTransform().Position(), opening);  // not following yet

  follow->StartFollow();
  // The zoom from the opening size must be over within 0.6 s. The goal below is read after it,
  // since the limits Goal clamps to change with the size of the view.
  headless.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7.0f);
  // The goal is read once and compared two seconds later, so the check relies on the target's
  // clamped goal staying put meanwhile. The 0.01 tolerance allows for smoothing that closes in on
  // the goal without landing on it exactly.
  const glm::vec2 goal = follow->Goal(glm::vec2(follow->target->GetTransform().Position()));
  headless.StepSeconds(2.0);
  EXPECT_NEAR(follow->GetTransform().Position().x, goal.x, 0.01f);
  EXPECT_NEAR(follow->GetTransform().Position().y, goal.y, 0.01f);
  EXPECT_FLOAT_EQ(follow->GetTransform().Position().z, CameraFollow::kCameraDepth);

  // Slow motion is switched on first so that the return to normal speed can be seen. The effect
  // amount and the new target are checked before a frame runs, so RoomOut must set them itself,
  // while the time scale is given one frame to return to 1.
  engine::Time::SetTimeScale(0.05f);
  follow->RoomOut(true);
  auto* body = follow->playerObject->GetComponent<Player>();
  ASSERT_TRUE(body && body->skinnedMeshRenderer);
  EXPECT_FLOAT_EQ(body->skinnedMeshRenderer->material()->GetFloat("_EffectAmount"), 1.0f);
  // From here the camera follows the player's root bone, the part of the body that moves when the
  // ragdoll falls.
  EXPECT_EQ(follow->target.Get(), Player::RootBoneOf(*follow->playerObject));
  headless.Step();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.015f);
  headless.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, CameraFollow::kEndSize);
  EXPECT_FLOAT_EQ(follow->smoothTime, CameraFollow::kEndSmoothTime);
}

// No marker is placed at all, so StartFollow has no level edges to work from. The target moves
// after that call and a full second passes, ten times the smoothTime of 0.1, so a camera that did
// follow would have moved visibly.
TEST_F(CameraFollowTest, WithoutALeftMarkerTheCameraNeverFollows) {
  engine::SceneObject* target = engine::CreateObject("Target");
  CameraFollow* follow = MakeCamera(target);
  headless.Step();
  follow->StartFollow();
  target->GetTransform().SetPosition({5, 5, 0});
  const glm::vec3 before = follow->GetTransform().Position();
  headless.StepSeconds(1.0);
  EXPECT_EQ(follow->GetTransform().Position(), before);
}

// The velocity belongs to the caller and is passed by reference, so it must be kept from one call
// to the next; resetting it would lose the easing. The run is 120 frames of 1/60 s, 2 s in all, or
// more than six times the smooth time of 0.3.
TEST_F(CameraFollowTest, SmoothDampSettlesWithoutOvershoot) {
  glm::vec3 velocity(0.0f), at(0.0f);
  const glm::vec3 goal(10, -4, 0);
  float previous = glm::distance(at, goal);
  for (int frame = 0; frame < 120; ++frame) {
    at = CameraFollow::SmoothDamp(at, goal, velocity, 0.3f, 1.0f / 60.0f);
    const float left = glm::distance(at, goal);
    // Passing the goal would make the distance grow again after shrinking, so a distance that
    // doesn't grow rules out overshoot. The 1e-5 absorbs float rounding.
    ASSERT_LE(left, previous + 1e-5f) << frame;
    previous = left;
  }
  EXPECT_LT(previous, 0.01f);
}

// The camera is there before the level, so looking up its target once at the start would not be
// enough. Three frames with nothing to find must pass harmlessly, and two frames after the level
// is built the links must be filled.
TEST_F(CameraFollowTest, ACameraOfTheSceneFindsTheLevelPlacedLater) {
  engine::SceneObject* object = engine::CreateObject("Main Camera");
  object->SetTag("MainCamera");
  object->AddComponent<engine::Camera>()->orthographicSize = 7.0f;
  auto* follow = object->AddComponent<CameraFollow>();
  follow->smoothTime = 0.2f;
  headless.Step(3);
  EXPECT_FALSE(follow->target);

  ASSERT_TRUE(Build("player/TestLevel"));
  headless.Step(2);
  ASSERT_TRUE(follow->target && follow->playerObject && follow->gamePlay);
  EXPECT_EQ(follow->target->Name(), "Weapon");
  EXPECT_EQ(follow->playerObject->Name(), "Player");
  const glm::vec3 weapon = follow->target->GetTransform().Position();
  // The height must be right to 0.001 only two frames after the level came, so a slow glide up to
  // it would fail here.
  EXPECT_NEAR(object->GetTransform().Position().y, weapon.y + 8.0f, 1e-3f);
}

}  // namespace flingblade::testing
