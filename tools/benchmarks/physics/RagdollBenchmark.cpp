// Fixed-step cost of the physics world with a level's worth of ragdolls: 10 ragdolls of 11
// capsule bodies and 10 joints each lying on a floor, without and with a thrown body among them.
// A step is what the engine calls once per fixed step: placements, one Bullet step, write-back
// and contact callbacks.

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kStep = 0.015f;
constexpr int kRagdolls = 10;

struct Bone {
  const char* name;
  int parent;        // index into the table, -1 for the pelvis
  glm::vec3 center;  // of the capsule, in the ragdoll's frame (lying along +x, head at +x)
  float radius;
  float length;
  float mass;
  glm::vec3 joint;  // where it hangs on its parent
};

// Lying on its back along x; every capsule along x. Masses stay within 2:1 of their parent.
constexpr Bone kBones[] = {
    {"pelvis", -1, {0.0f, 0.0f, 0.0f}, 0.15f, 0.4f, 3.0f, {}},
    {"spine", 0, {0.42f, 0.0f, 0.0f}, 0.15f, 0.45f, 3.0f, {0.2f, 0.0f, 0.0f}},
    {"head", 1, {0.85f, 0.0f, 0.0f}, 0.12f, 0.3f, 1.5f, {0.66f, 0.0f, 0.0f}},
    {"upperArm.L", 1, {0.45f, 0.0f, 0.3f}, 0.07f, 0.35f, 1.5f, {0.62f, 0.0f, 0.3f}},
    {"lowerArm.L", 3, {0.1f, 0.0f, 0.3f}, 0.06f, 0.33f, 1.0f, {0.275f, 0.0f, 0.3f}},
    {"upperArm.R", 1, {0.45f, 0.0f, -0.3f}, 0.07f, 0.35f, 1.5f, {0.62f, 0.0f, -0.3f}},
    {"lowerArm.R", 5, {0.1f, 0.0f, -0.3f}, 0.06f, 0.33f, 1.0f, {0.275f, 0.0f, -0.3f}},
    {"upperLeg.L", 0, {-0.42f, 0.0f, 0.12f}, 0.08f, 0.45f, 2.0f, {-0.18f, 0.0f, 0.12f}},
    {"lowerLeg.L", 7, {-0.87f, 0.0f, 0.12f}, 0.07f, 0.45f, 1.5f, {-0.645f, 0.0f, 0.12f}},
    {"upperLeg.R", 0, {-0.42f, 0.0f, -0.12f}, 0.08f, 0.45f, 2.0f, {-0.18f, 0.0f, -0.12f}},
    {"lowerLeg.R", 9, {-0.87f, 0.0f, -0.12f}, 0.07f, 0.45f, 1.5f, {-0.645f, 0.0f, -0.12f}},
};

void BuildRagdoll(glm::vec3 origin) {
  std::vector<SceneObject*> bones;
  std::vector<Rigidbody*> bodies;
  for (const Bone& bone : kBones) {
    SceneObject* object = CreateObject(bone.name);
    object->GetTransform().SetPosition(origin + bone.center);
    if (bone.parent >= 0) object->GetTransform().SetParent(&bones[bone.parent]->GetTransform());
    auto* capsule = object->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);
    capsule->SetRadius(bone.radius);
    capsule->SetHeight(bone.length);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetMass(bone.mass);
    body->SetAngularDrag(0.5f);
    if (bone.parent >= 0) {
      auto* joint = object->AddComponent<ConfigurableJoint>();
      joint->connectedBody = bodies[bone.parent];
      joint->anchor = bone.joint - bone.center;
      joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
      joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
          ConfigurableJointMotion::Limited;
      joint->lowAngularXLimit.limit = -20.0f;
      joint->highAngularXLimit.limit = 20.0f;
      joint->angularYLimit.limit = 30.0f;
      joint->angularZLimit.limit = 60.0f;
    }
    bones.push_back(object);
    bodies.push_back(body);
  }
}

class Level {
 public:
  Level() {
    Log::SetConsoleEnabled(false);
    EngineConfig config;
    config.assetsDir = FLINGBLADE_SOURCE_DIR "/assets";
    engine_ = std::make_unique<Engine>(config);
    RegisterPhysicsTypes();
    InstallPhysics(*engine_);
    world_ = PhysicsWorld::Current();

    SceneObject* floor = CreateObject("floor");
    floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->SetSize({60.0f, 1.0f, 10.0f});
    for (int i = 0; i < kRagdolls; ++i) BuildRagdoll({-12.0f + 2.5f * i, 0.16f, 0.0f});
  }

  // Kept out of line so that a profile (callgrind's --toggle-collect) can count each alone.
  [[gnu::noinline]] void Step() { world_->OnFixedStep(kStep); }
  // Bullet's own step of the same world: the baseline the project's step is held to.
  [[gnu::noinline]] void RawBulletStep() { world_->Bullet().stepSimulation(kStep, 0, kStep); }
  void Settle(int steps) {
    for (int i = 0; i < steps; ++i) world_->OnFixedStep(kStep);
  }
  void Toss() {
    for (Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
      body->WakeUp();
      body->SetVelocity({0.0f, 3.0f, 0.0f});
    }
  }
  PhysicsWorld& World() { return *world_; }

  // The player's weapon, flung low along the row of bodies.
  void AddWeapon() {
    weapon_ = CreateObject("weapon");
    auto* box = weapon_->AddComponent<BoxCollider>();
    box->SetSize({1.2f, 0.1f, 0.3f});
    weaponBody_ = weapon_->AddComponent<Rigidbody>();
    weaponBody_->SetMass(2.0f);
    weaponBody_->SetDetectionMode(CollisionDetectionMode::Continuous);
    Throw();
  }
  void Throw() {
    weapon_->GetTransform().SetPosition({-16.0f, 1.2f, 0.0f});
    weaponBody_->SetVelocity({30.0f, -1.5f, 0.0f});
    weaponBody_->SetAngularVelocity({0.0f, 0.0f, -15.0f});
  }

 private:
  std::unique_ptr<Engine> engine_;
  PhysicsWorld* world_ = nullptr;
  SceneObject* weapon_ = nullptr;
  Rigidbody* weaponBody_ = nullptr;
};

// How many bodies the last step simulated: sleeping ones cost next to nothing.
void ReportBodies(benchmark::State& state, Level& level) {
  int awake = 0;
  for (Rigidbody* body : FindObjectsOfType<Rigidbody>()) awake += body->IsSleeping() ? 0 : 1;
  state.counters["bodies"] = level.World().BodyCount();
  state.counters["joints"] = level.World().JointCount();
  state.counters["awake"] = awake;
  // What Bullet's step walks: the pairs whose bounds overlap, and the contact manifolds.
  btDiscreteDynamicsWorld& bullet = level.World().Bullet();
  state.counters["pairs"] =
      bullet.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
  state.counters["manifolds"] = bullet.getDispatcher()->getNumManifolds();
}

void BM_RagdollsLyingOnAFloor(benchmark::State& state) {
  Level level;
  level.Settle(400);
  for (auto _ : state) level.Step();
  ReportBodies(state, level);
}
BENCHMARK(BM_RagdollsLyingOnAFloor)->Unit(benchmark::kMicrosecond);

// The worst case of a level: every body awake and in contact (the first second after a drop).
// Every 60 steps the bodies are tossed up again, outside the timing.
constexpr int kStepsPerToss = 60;

void BM_RagdollsFallingOntoAFloor(benchmark::State& state) {
  Level level;
  level.Settle(1);
  int steps = 0;
  for (auto _ : state) {
    level.Step();
    if (++steps % kStepsPerToss == 0) {
      state.PauseTiming();
      level.Toss();
      state.ResumeTiming();
    }
  }
  ReportBodies(state, level);
}
BENCHMARK(BM_RagdollsFallingOntoAFloor)->Unit(benchmark::kMicrosecond);

// The project's step against Bullet's own on the one world, taken in turn and each timed alone,
// so that whatever the machine's load does to one it does to the other. An iteration is a round
// of kStepsPerToss steps, half of each kind (which of a pair goes first alternates); the figures
// are medians over rounds, so a round hit by a burst of other work does not move them. Tossing
// the bodies after each round keeps them awake.
//   ours_us, raw_us: one step; ratio: ours / raw within the same round.
// Both kinds of step advance the same bodies, so each sees the same scene: Bullet's state after
// a raw step is what the project's next step starts from (its objects are written back then).
void CompareWithRawBullet(benchmark::State& state, Level& level, bool toss) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ours;
  std::vector<double> raw;
  std::vector<double> ratios;
  for (auto _ : state) {
    Clock::duration oursTime{};
    Clock::duration rawTime{};
    for (int pair = 0; pair < kStepsPerToss / 2; ++pair) {
      for (int turn = 0; turn < 2; ++turn) {
        const bool project = (turn == 0) == (pair % 2 == 0);
        const Clock::time_point start = Clock::now();
        if (project) {
          level.Step();
        } else {
          level.RawBulletStep();
        }
        (project ? oursTime : rawTime) += Clock::now() - start;
      }
    }
    const double steps = kStepsPerToss / 2;
    ours.push_back(std::chrono::duration<double, std::micro>(oursTime).count() / steps);
    raw.push_back(std::chrono::duration<double, std::micro>(rawTime).count() / steps);
    ratios.push_back(ours.back() / raw.back());
    if (toss) level.Toss();
  }
  auto median = [](std::vector<double>& values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  state.counters["ours_us"] = median(ours);
  state.counters["raw_us"] = median(raw);
  state.counters["ratio"] = median(ratios);
  ReportBodies(state, level);
}

void BM_RagdollsLyingOnAFloorAgainstRawBullet(benchmark::State& state) {
  Level level;
  level.Settle(400);
  CompareWithRawBullet(state, level, false);
}
BENCHMARK(BM_RagdollsLyingOnAFloorAgainstRawBullet)->Unit(benchmark::kMicrosecond);

void BM_RagdollsFallingOntoAFloorAgainstRawBullet(benchmark::State& state) {
  Level level;
  level.Settle(1);
  CompareWithRawBullet(state, level, true);
}
BENCHMARK(BM_RagdollsFallingOntoAFloorAgainstRawBullet)->Unit(benchmark::kMicrosecond);

void BM_ThrownBodyAmongRagdolls(benchmark::State& state) {
  Level level;
  level.Settle(400);
  level.AddWeapon();
  int steps = 0;
  for (auto _ : state) {
    level.Step();
    // Each throw crosses the row in about 70 steps; throw again, as the player does.
    if (++steps % 80 == 0) level.Throw();
  }
  ReportBodies(state, level);
}
BENCHMARK(BM_ThrownBodyAmongRagdolls)->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossTheLevel(benchmark::State& state) {
  // An enemy's line of sight along the whole row of ragdolls: at 1 m it passes over them, at
  // 0.1 m it has to test every limb on the way (the worst case: Bullet tests each body whose
  // bounds the ray crosses).
  Level level;
  level.Settle(400);
  const float height = static_cast<float>(state.range(0)) / 10.0f;
  RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics::Raycast({-20.0f, height, 0.0f}, {1.0f, 0.0f, 0.0f}, 40.0f,
                                              Physics::DefaultRaycastLayers, &hit));
  }
}
BENCHMARK(BM_RaycastAcrossTheLevel)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
