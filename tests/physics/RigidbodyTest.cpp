// Bodies against the textbook: impulses, forces, gravity, explosions and kinematic pushes.

#include <cmath>

#include "platform/physics/ForceMode.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, EachForceModeChangesVelocityByItsLaw) {
  struct Case {
    ForceMode mode;
    float mass;
    glm::vec3 amount;
    glm::vec3 velocity;  // after one step
  };
  const Case cases[] = {
      {ForceMode::Impulse, 2.0f, {4.0f, 0.0f, -6.0f}, {2.0f, 0.0f, -3.0f}},             // J / m
      {ForceMode::VelocityChange, 2.0f, {4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},        // dv
      {ForceMode::Force, 4.0f, {8.0f, 0.0f, 0.0f}, {2.0f * kStep, 0.0f, 0.0f}},         // F / m dt
      {ForceMode::Acceleration, 4.0f, {0.0f, 3.0f, 0.0f}, {0.0f, 3.0f * kStep, 0.0f}},  // a dt
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SceneObject* object = Object("ball", {0.0f, 0.0f, 0.0f});
    Sphere(object, 0.5f);
    Rigidbody* body = Body(object, c.mass);
    body->SetAngularDrag(0.0f);
    body->AddForce(c.amount, c.mode);
    Steps(1);
    const glm::vec3 v = body->Velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-5f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-5f);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-5f);
    Destroy(object);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, FallsHalfGTSquaredAtAnyTimeScale) {
  // The game slows time to 0.05 with a fixed step of 0.05 x 0.03 while a touch is held: the fall
  // over the same game time is the same, in twenty times as many real frames.
  struct Case {
    float timeScale;
    float fixedStep;
  };
  const Case cases[] = {{1.0f, kStep}, {0.05f, 0.05f * 0.03f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    Time::SetTimeScale(c.timeScale);
    Time::SetFixedDeltaTime(c.fixedStep);
    SceneObject* object = Object("ball", {0.0f, 100.0f, 0.0f});
    Sphere(object, 0.5f);
    Rigidbody* body = Body(object, 1.0f, true);
    const long long before = World().StepCount();
    const double start = Time::GameTime();
    engine_.StepSeconds(1.5 / c.timeScale);
    const float t = static_cast<float>(Time::GameTime() - start);
    const float g = 9.81f;
    const float fallen = 100.0f - object->GetTransform().Position().y;
    // A fixed-step integrator is off by at most g dt t / 2 (plus the part of a step not taken).
    const float dt = c.fixedStep;
    EXPECT_NEAR(World().StepCount() - before, t / dt, 1.0f);
    EXPECT_NEAR(fallen, 0.5f * g * t * t, 0.5f * g * dt * t + g * t * dt + 1e-3f);
    EXPECT_NEAR(body->Velocity().y, -g * t, g * dt + 1e-3f);
    EXPECT_FLOAT_EQ(object->GetTransform().Position().x, 0.0f);
    Destroy(object);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, ABodyAtRestFallsAsleepAndAPushWakesIt) {
  Box(Object("floor", {0.0f, -0.5f, 0.0f}), {10.0f, 1.0f, 10.0f});
  SceneObject* crate = Object("crate", {0.0f, 0.6f, 0.0f});
  Box(crate, glm::vec3(1.0f));
  Rigidbody* body = Body(crate, 1.0f, true);
  Steps(30);
  EXPECT_FALSE(body->IsSleeping());
  Steps(240);  // settled, then two seconds below the sleeping speeds
  EXPECT_TRUE(body->IsSleeping());
  body->AddForce({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
  EXPECT_FALSE(body->IsSleeping());
  Steps(5);
  EXPECT_GT(crate->GetTransform().Position().y, 0.6f);
}

// Presses its body with a steady force every step while it is awake, as the fighter's balance
// holds him upright.
class Press : public Component {
 public:
  glm::vec3 force{0.0f};
  void FixedUpdate() override {
    auto* body = Owner().GetComponent<Rigidbody>();
    if (!body->IsSleeping()) body->AddForce(force);
  }
};

TEST_F(RigidbodyTest, APushThatMovesNothingDoesNotHoldOffSleepAndAZeroOneWakesNothing) {
  Box(Object("floor", {0.0f, -0.5f, 0.0f}), {10.0f, 1.0f, 10.0f});
  SceneObject* crate = Object("crate", {0.0f, 0.5f, 0.0f});
  Box(crate, glm::vec3(1.0f));
  Rigidbody* body = Body(crate, 1.0f, true);
  crate->AddComponent<Press>()->force = {0.0f, -5.0f, 0.0f};  // into the floor
  Steps(180);
  ASSERT_TRUE(body->IsSleeping());
  body->AddForce(glm::vec3(0.0f));
  body->AddTorque(glm::vec3(0.0f));
  EXPECT_TRUE(body->IsSleeping());
  body->AddForce({0.0f, 30.0f, 0.0f});
  EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyAndStopsAtItsRadius) {
  // Force 10 as an impulse, radius 5: speed 10 (1 - d / 5) for a body of mass 1.
  struct Case {
    float distance;
    float speed;
  };
  const Case cases[] = {{1.0f, 8.0f}, {3.0f, 4.0f}, {6.0f, 0.0f}};
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) {
    SceneObject* object = Object("crate", {c.distance, 0.0f, 0.0f});
    Sphere(object, 0.25f);
    bodies.push_back(Body(object));
  }
  Steps(1);
  for (Rigidbody* body : bodies)
    body->AddExplosionForce(10.0f, glm::vec3(0.0f), 5.0f, 0.0f, ForceMode::Impulse);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].distance);
    const glm::vec3 v = bodies[i]->Velocity();
    EXPECT_NEAR(v.x, cases[i].speed, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-6f);
  }
  EXPECT_GT(bodies[0]->Velocity().x, bodies[1]->Velocity().x);
}

TEST_F(RigidbodyTest, UpwardsModifierLiftsWhatTheExplosionThrows) {
  SceneObject* object = Object("crate", {2.0f, 0.0f, 0.0f});
  Sphere(object, 0.25f);
  Rigidbody* body = Body(object);
  Steps(1);
  // Seen from 2 below the centre the crate lies at 45 degrees up.
  body->AddExplosionForce(10.0f, glm::vec3(0.0f), 0.0f, 2.0f, ForceMode::VelocityChange);
  const glm::vec3 v = body->Velocity();
  EXPECT_NEAR(v.x, 10.0f / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(v.y, 10.0f / std::sqrt(2.0f), 1e-4f);
}

// Drives a kinematic body at a constant speed by kinematic moves.
class Pusher : public Component {
 public:
  glm::vec3 velocity{0.0f};
  void FixedUpdate() override {
    auto* body = Owner().GetComponent<Rigidbody>();
    body->MovePosition(body->Position() + velocity * Time::DeltaTime());
  }
};

TEST_F(RigidbodyTest, KinematicMovePushesADynamicBodyAhead) {
  SceneObject* pusher = Object("pusher", {0.0f, 0.0f, 0.0f});
  Box(pusher, glm::vec3(1.0f));
  Body(pusher)->SetIsKinematic(true);
  pusher->AddComponent<Pusher>()->velocity = {2.0f, 0.0f, 0.0f};

  SceneObject* crate = Object("crate", {2.0f, 0.0f, 0.0f});
  Box(crate, glm::vec3(1.0f));
  Rigidbody* crateBody = Body(crate);

  Steps(120);  // 2 s at 2 m/s
  const float pusherX = pusher->GetTransform().Position().x;
  EXPECT_NEAR(pusherX, 4.0f, 1e-3f);
  // The crate was met after 0.5 s and stays ahead by at least the two half sizes.
  EXPECT_GE(crate->GetTransform().Position().x, pusherX + 1.0f - 0.05f);
  EXPECT_GT(crateBody->Velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, AMoveTargetLeavesWithItsBody) {
  // An enemy's kinematic limb given its next place, then switched off in the same frame: the
  // target goes with the body, and the body that comes back starts where the object is.
  SceneObject* limb = Object("limb", {0.0f, 0.0f, 0.0f});
  Box(limb, glm::vec3(1.0f));
  Rigidbody* body = Body(limb);
  body->SetIsKinematic(true);
  Steps(1);
  body->MovePosition({3.0f, 0.0f, 0.0f});
  body->SetEnabled(false);
  Steps(1);
  body->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(limb->GetTransform().Position(), glm::vec3(0.0f));
  body->MovePosition({1.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_NEAR(limb->GetTransform().Position().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ObjectMovedByCodeTeleportsItsBodyAndKeepsTheVelocity) {
  SceneObject* object = Object("ball", {0.0f, 0.0f, 0.0f});
  Sphere(object, 0.5f);
  Rigidbody* body = Body(object);
  body->SetVelocity({1.0f, 0.0f, 0.0f});
  Steps(1);
  object->GetTransform().SetPosition({10.0f, 5.0f, 0.0f});
  Steps(1);
  EXPECT_NEAR(object->GetTransform().Position().x, 10.0f + kStep, 1e-5f);
  EXPECT_NEAR(object->GetTransform().Position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-6f);
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
  SceneObject* object = Object("ball", {0.0f, 0.0f, 0.0f});
  Sphere(object, 0.5f);
  Rigidbody* body = Body(object, 1.0f, true);
  body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                       RigidbodyConstraints::FreezeRotation);
  body->AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
  body->AddTorque({0.0f, 0.0f, 5.0f}, ForceMode::VelocityChange);
  Steps(30);
  EXPECT_FLOAT_EQ(object->GetTransform().Position().y, 0.0f);
  EXPECT_NEAR(object->GetTransform().Position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(glm::length(body->AngularVelocity()), 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheCollidersOfChildren) {
  SceneObject* root = Object("dumbbell", {0.0f, 0.0f, 0.0f});
  Rigidbody* body = Body(root);
  SceneObject* left = Object("left", {-1.0f, 0.0f, 0.0f});
  left->GetTransform().SetParent(&root->GetTransform());
  Sphere(left, 0.5f);
  SceneObject* right = Object("right", {3.0f, 0.0f, 0.0f});
  right->GetTransform().SetParent(&root->GetTransform());
  Sphere(right, 0.5f);
  Steps(1);
  EXPECT_NEAR(body->CenterOfMass().x, 1.0f, 1e-4f);
  EXPECT_NEAR(body->WorldCenterOfMass().x, 1.0f, 1e-4f);
  EXPECT_EQ(left->GetComponent<Collider>()->AttachedRigidbody(), body);
}

TEST_F(RigidbodyTest, ABodyUnderAnotherFollowsItWhicheverJoinedFirst) {
  // Bodies take their places parents first: a child placed before its parent moved would be
  // carried along once more by the parent's move.
  for (const bool childFirst : {true, false}) {
    SCOPED_TRACE(childFirst ? "child first" : "parent first");
    SceneObject* parent = Object("parent", {0.0f, 0.0f, 0.0f});
    SceneObject* child = Object("child", {2.0f, 0.0f, 0.0f});
    child->GetTransform().SetParent(&parent->GetTransform());
    Sphere(parent, 0.5f);
    Sphere(child, 0.5f);
    if (childFirst) Body(child, 1.0f, true);
    Body(parent, 1.0f, true);
    if (!childFirst) Body(child, 1.0f, true);
    Steps(30);
    const float fallen = parent->GetTransform().Position().y;
    EXPECT_LT(fallen, -0.1f);
    EXPECT_NEAR(child->GetTransform().Position().y, fallen, 1e-4f);
    Destroy(parent);
    Steps(1);
  }
}

}  // namespace
}  // namespace engine::testing
