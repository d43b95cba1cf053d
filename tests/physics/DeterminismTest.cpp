// Two runs of the same scene with the same inputs end bit for bit in the same place, and a scene
// reload builds a fresh world that replays the same way.

#include <cstring>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

struct Pose {
  glm::vec3 position;
  glm::quat rotation;
};

// A pile of crates and balls dropped on a floor, with a jointed chain thrown into it.
void BuildPile() {
  SceneObject* floor = CreateObject("floor");
  floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  floor->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
  for (int i = 0; i < 12; ++i) {
    SceneObject* crate = CreateObject("crate");
    crate->GetTransform().SetPosition(
        {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
    crate->GetTransform().SetEulerAngles({7.0f * i, 11.0f * i, 13.0f * i});
    if (i % 2) {
      crate->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.8f));
    } else {
      crate->AddComponent<SphereCollider>()->SetRadius(0.45f);
    }
    crate->AddComponent<Rigidbody>()->SetMass(1.0f + 0.25f * i);
  }
  Rigidbody* previous = nullptr;
  for (int i = 0; i < 4; ++i) {
    SceneObject* link = CreateObject("link");
    link->GetTransform().SetPosition({-3.0f + 0.6f * i, 3.0f, 0.0f});
    auto* capsule = link->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);
    capsule->SetRadius(0.15f);
    capsule->SetHeight(0.6f);
    auto* body = link->AddComponent<Rigidbody>();
    body->SetVelocity({4.0f, 1.0f, 0.0f});
    if (previous) {
      auto* joint = link->AddComponent<ConfigurableJoint>();
      joint->connectedBody = previous;
      joint->anchor = {-0.3f, 0.0f, 0.0f};
      joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
      joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
          ConfigurableJointMotion::Limited;
      joint->lowAngularXLimit.limit = -40.0f;
      joint->highAngularXLimit.limit = 40.0f;
      joint->angularYLimit.limit = 30.0f;
      joint->angularZLimit.limit = 60.0f;
    }
    previous = body;
  }
}

std::vector<Pose> Poses() {
  std::vector<Pose> poses;
  for (Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
    poses.push_back(
        {body->Owner().GetTransform().Position(), body->Owner().GetTransform().Rotation()});
  }
  return poses;
}

std::vector<Pose> SimulatePile(int frames) {
  HeadlessEngine engine;
  RegisterPhysicsTypes();
  InstallPhysics(engine.Get());
  BuildPile();
  engine.Step(frames);
  return Poses();
}

bool BitIdentical(const std::vector<Pose>& a, const std::vector<Pose>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Pose)) == 0;
}

TEST(DeterminismTest, TwoRunsWithTheSameInputsGiveBitIdenticalPositions) {
  const std::vector<Pose> first = SimulatePile(180);
  const std::vector<Pose> second = SimulatePile(180);
  ASSERT_EQ(first.size(), 16u);
  EXPECT_TRUE(BitIdentical(first, second));
  // And the pile did move: the test compares a simulation, not a still picture.
  EXPECT_LT(first[11].position.y, 10.0f);
}

TEST(DeterminismTest, ASceneLoadStartsAFreshWorld) {
  HeadlessEngine engine;
  RegisterPhysicsTypes();
  InstallPhysics(engine.Get());
  BuildPile();
  engine.Step(120);
  const std::vector<Pose> firstRun = Poses();

  // Unloading for a new (empty) scene drops the old world; the same pile built again must
  // replay exactly, as if the program had just started.
  auto* world = PhysicsWorld::Current();
  for (SceneObject* root : std::vector<SceneObject*>(engine.ActiveScene().Roots())) Destroy(root);
  engine.Step(1);
  world->OnSceneUnloading(engine.ActiveScene());
  EXPECT_EQ(world->BodyCount(), 0);
  EXPECT_EQ(world->StepCount(), 0);
  BuildPile();
  engine.Step(120);
  EXPECT_TRUE(BitIdentical(firstRun, Poses()));
}

TEST(DeterminismTest, BodiesThatSurviveASceneLoadJoinTheNewWorldAndKeepMoving) {
  HeadlessEngine engine;
  RegisterPhysicsTypes();
  InstallPhysics(engine.Get());
  Time::SetFixedDeltaTime(kStep);
  SceneObject* keeper = CreateObject("keeper");
  keeper->AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* body = keeper->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({2.0f, 0.0f, 0.0f});
  engine.Get().Scenes().DontDestroyOnLoad(*keeper);
  SceneObject* scenery = CreateObject("scenery");
  scenery->GetTransform().SetPosition({0.0f, -10.0f, 0.0f});
  scenery->AddComponent<BoxCollider>();
  engine.Step(30);

  auto* world = PhysicsWorld::Current();
  for (SceneObject* root : std::vector<SceneObject*>(engine.ActiveScene().Roots())) Destroy(root);
  engine.Step(1);
  world->OnSceneUnloading(engine.ActiveScene());
  EXPECT_EQ(world->BodyCount(), 1);
  EXPECT_EQ(world->ColliderCount(), 1);
  EXPECT_NEAR(keeper->GetTransform().Position().x, 31.0f * 2.0f * kStep, 1e-4f);
  engine.Step(30);
  EXPECT_NEAR(keeper->GetTransform().Position().x, 61.0f * 2.0f * kStep, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
