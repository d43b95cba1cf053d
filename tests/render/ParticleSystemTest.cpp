// Particle effects: how many particles come out and when, how long they live, where they fly,
// and what play, stop and clear do to an effect with child effects.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

// Runs particle effects frame by frame on the fixture's headless engine and reads back the live
// count, the particles themselves and, in two tests, the vertices of the last drawn frame. Most
// tests take a silent effect from AddSystem, set just the fields they are about, then start it and
// step the engine. Play needs a stepped frame before particles appear, while Emit adds them at
// once. Tests that loop over cases destroy the effect and step a frame before building the next
// one. The seed test stands apart and gives each run its own engine.
class ParticleSystemTest : public testing::RenderFixture {
 protected:
  // Turns off whatever would add or remove particles unasked: no start on awake, no steady rate,
  // no repeat. The 10 s lifetime outlasts the stepped time of the tests that keep it, so there a
  // count tells how many came out. Tests of ageing set a shorter one.
  ParticleSystem* AddSystem(const std::string& name = "Effect", Transform* parent = nullptr) {
    SceneObject* object = CreateObject(name, parent);
    ParticleSystem* system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->rateOverTime = 0.0f;
    system->startLifetime = 10.0f;
    system->looping = false;
    return system;
  }
};

// A burst is written as time, count, cycles and interval. With three cycles 0.1 s apart, the
// bursts fall at 0, 0.1 and 0.2 s: 9 frames (0.15 s) have passed two of them, giving 10, and 15
// frames (0.25 s) all three, giving 15. The mixed case has 0.5 s at 30 a second, so 15, plus the
// burst of 7.
TEST_F(ParticleSystemTest, BurstsAndRateEmitTheirCountsOnTime) {
  struct Case {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    int frames;  // of 1/60 s
    int expected;
  };
  const Case cases[] = {
      {"burst at the start, first frame", 0.0f, {{0.0f, 30, 1, 0.01f}}, 1, 30},
      {"late burst not yet", 0.0f, {{0.5f, 12, 1, 0.01f}}, 29, 0},
      {"late burst due", 0.0f, {{0.5f, 12, 1, 0.01f}}, 31, 12},
      {"cycles, two of three", 0.0f, {{0.0f, 5, 3, 0.1f}}, 9, 10},
      {"cycles, all three", 0.0f, {{0.0f, 5, 3, 0.1f}}, 15, 15},
      {"rate of 30 over a second", 30.0f, {}, 60, 30},
      {"rate and a burst", 30.0f, {{0.0f, 7, 1, 0.01f}}, 30, 22},
  };
  for (const Case& c : cases) {
    ParticleSystem* system = AddSystem(c.name);
    system->duration = 5.0f;
    system->rateOverTime = c.rate;
    system->bursts = c.bursts;
    system->Play();
    engine.Step(c.frames);
    // Rates accumulate in floats: allow one either way, never a burst's worth.
    EXPECT_NEAR(system->ParticleCount(), c.expected, c.rate > 0.0f ? 1 : 0) << c.name;
    Destroy(&system->Owner());
    engine.Step();
  }
}

// Emission ends at 0.2 s but the particles, born in the first frame, live 0.5 s. The checks fall
// at about 0.42 s, when emitting is over and playing is not, and at about 0.62 s, when both are.
// IsPlaying therefore stays true until the last particle is gone.
TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndAOneShotEffectThenStopsPlaying) {
  ParticleSystem* system = AddSystem();
  system->duration = 0.2f;
  system->startLifetime = 0.5f;
  system->bursts = {{0.0f, 20, 1, 0.01f}};
  system->Play();
  engine.Step();
  EXPECT_EQ(system->ParticleCount(), 20);
  engine.StepSeconds(0.4);
  EXPECT_EQ(system->ParticleCount(), 20);
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_FALSE(system->IsEmitting());  // past its 0.2 s duration
  engine.StepSeconds(0.2);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
}

// The action waits for the last particle, not for the end of the 0.1 s duration. At 0.25 s the
// object must still be there and active; at 0.35 s the 0.3 s lifetime has run out and the action
// must be done.
TEST_F(ParticleSystemTest, AFinishedOneShotDoesItsStopAction) {
  struct Case {
    StopAction action;
    bool exists;
    bool active;
  };
  // The active value of the Destroy row is not read, since the check on it runs only while the
  // object exists.
  const Case cases[] = {{StopAction::None, true, true},
                        {StopAction::Disable, true, false},
                        {StopAction::Destroy, false, false}};
  for (const Case& c : cases) {
    ParticleSystem* system = AddSystem();
    system->duration = 0.1f;
    system->startLifetime = 0.3f;
    system->bursts = {{0.0f, 5, 1, 0.01f}};
    system->stopAction = c.action;
    system->Play();
    // A handle, because the Destroy case removes the object during the steps below and a plain
    // pointer could not tell that it is gone.
    Handle<SceneObject> object(&system->Owner());
    engine.StepSeconds(0.25);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->ActiveSelf());
    engine.StepSeconds(0.1);
    EXPECT_EQ(static_cast<bool>(object), c.exists) << static_cast<int>(c.action);
    if (object) {
      EXPECT_EQ(object->ActiveSelf(), c.active) << static_cast<int>(c.action);
      Destroy(object.Get());
    }
    engine.Step();
  }
}

// 1.2 s lies well inside the third cycle, which runs from 1.0 to 1.5 s, so rounding in the frame
// times cannot change the count: 3 bursts of 4 are 12, none of them old enough to die.
TEST_F(ParticleSystemTest, ALoopingEffectRepeatsItsBurstEveryCycle) {
  ParticleSystem* system = AddSystem();
  system->looping = true;
  system->duration = 0.5f;
  system->bursts = {{0.0f, 4, 1, 0.01f}};
  system->Play();
  engine.StepSeconds(1.2);  // cycles starting at 0, 0.5 and 1.0
  EXPECT_EQ(system->ParticleCount(), 12);
}

// Follows a parent and its child through one long sequence, where each stage starts from the state
// the one before it left behind.
TEST_F(ParticleSystemTest, StopEmittingLetsParticlesLiveOutAndClearTakesChildrenToo) {
  ParticleSystem* confetti = AddSystem("Confetti");
  ParticleSystem* sparkle = AddSystem("Sparkle", &confetti->GetTransform());
  for (ParticleSystem* system : {confetti, sparkle}) {
    system->looping = true;
    system->rateOverTime = 60.0f;
  }
  confetti->Play();  // with its child
  engine.StepSeconds(0.5);
  const int confettiAlive = confetti->ParticleCount();
  const int sparkleAlive = sparkle->ParticleCount();
  // 60 a second for half a second is about 30; the bound of 20 just makes sure that both were
  // running before they are stopped.
  EXPECT_GT(confettiAlive, 20);
  EXPECT_GT(sparkleAlive, 20);

  // Stop ends IsPlaying at once although particles are still alive, unlike an effect that merely
  // runs past its duration.
  confetti->Stop();
  EXPECT_FALSE(confetti->IsPlaying());
  EXPECT_FALSE(sparkle->IsEmitting());
  engine.StepSeconds(0.5);
  // No particle is older than about 1 s of its 10 s here, so the count must match exactly: a rise
  // would mean emission went on, a drop that Stop removed some.
  EXPECT_EQ(confetti->ParticleCount(), confettiAlive);
  EXPECT_EQ(sparkle->ParticleCount(), sparkleAlive);

  confetti->Clear();
  EXPECT_EQ(confetti->ParticleCount(), 0);
  EXPECT_EQ(sparkle->ParticleCount(), 0);

  // With false the child is left out, so its count has to stay at the 0 that Clear left.
  confetti->Play(false);
  engine.StepSeconds(0.25);
  EXPECT_GT(confetti->ParticleCount(), 0);
  EXPECT_EQ(sparkle->ParticleCount(), 0);
  // The count is read with no step in between, so the clearing has to happen within the call.
  confetti->Stop(true, StopBehaviour::StopEmittingAndClear);
  EXPECT_EQ(confetti->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectAppears) {
  SceneObject* object = CreateObject("Smoke");
  // Deactivated before the component is added, so the burst and the rate are in place before the
  // effect can start. Play is not called and playOnAwake is not set, so the test also relies on
  // that field being on by default.
  object->SetActive(false);
  ParticleSystem* system = object->AddComponent<ParticleSystem>();
  system->bursts = {{0.0f, 3, 1, 0.01f}};
  system->rateOverTime = 0.0f;
  engine.Step();
  EXPECT_EQ(system->ParticleCount(), 0);
  object->SetActive(true);
  engine.Step();
  EXPECT_EQ(system->ParticleCount(), 3);
}

// With a point shape and no start speed, gravity alone moves the particle. The expected values use
// the particle's own age rather than 0.75 s, so the frame it was born in does not matter. The
// tolerance demands the exact curve: adding velocity once per 1/60 s frame would be off by about
// 0.12 here.
TEST_F(ParticleSystemTest, GravityFallsAsHalfGTSquared) {
  ParticleSystem* system = AddSystem();
  system->simulationSpace = SimulationSpace::World;
  system->startSpeed = 0.0f;
  system->gravityModifier = 2.0f;
  system->shape.type = EmitterShape::Point;
  system->GetTransform().SetPosition({1.0f, 3.0f, 0.0f});
  system->bursts = {{0.0f, 1, 1, 0.01f}};
  system->Play();
  engine.StepSeconds(0.75);
  ASSERT_EQ(system->ParticleCount(), 1);
  const Particle& p = system->Particles().front();
  const float expectedY = 3.0f - 0.5f * 2.0f * 9.81f * p.age * p.age;
  EXPECT_NEAR(p.position.y, expectedY, 1e-4f);
  EXPECT_NEAR(p.position.x, 1.0f, 1e-6f);
  EXPECT_NEAR(p.velocity.y, -2.0f * 9.81f * p.age, 1e-4f);
}

TEST_F(ParticleSystemTest, SlowMotionSlowsTheEffect) {
  ParticleSystem* system = AddSystem();
  system->bursts = {{0.0f, 1, 1, 0.01f}};
  system->Play();
  engine.Step();
  // Slowed only after the particle is out. The second that follows then counts as 1.0 x 0.05 =
  // 0.05 s of age.
  Time::SetTimeScale(0.05f);
  engine.StepSeconds(1.0);
  ASSERT_EQ(system->ParticleCount(), 1);
  EXPECT_NEAR(system->Particles().front().age, 0.05f, 1e-3f);
  Time::SetTimeScale(1.0f);
}

// An angle and radius of 0 shrink the cone to a single ray along +z, so the direction is exact and
// not random. Emit needs no Play and no step, so the velocity is read just as it was given.
TEST_F(ParticleSystemTest, ShapeRotationTurnsTheSpray) {
  // The weapon's hit effect turns its cone to (0, 90, 0) or (0, -90, 0) to spray along x.
  struct Case {
    glm::vec3 shapeRotation;
    glm::vec3 objectRotation;
    SimulationSpace space;
    glm::vec3 direction;  // in the world
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, SimulationSpace::World, {0.0f, 0.0f, 1.0f}},
      {{0.0f, 90.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, SimulationSpace::World, {1.0f, 0.0f, 0.0f}},
      {{0.0f, -90.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, SimulationSpace::World, {-1.0f, 0.0f, 0.0f}},
      {{-90.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, SimulationSpace::World, {0.0f, 1.0f, 0.0f}},
      // The object's own turn adds to the shape's: +x turned 90 degrees about z is +y.
      {{0.0f, 90.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, SimulationSpace::World, {0.0f, 1.0f, 0.0f}},
      {{0.0f, 90.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, SimulationSpace::Local, {0.0f, 1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    ParticleSystem* system = AddSystem();
    system->simulationSpace = c.space;
    system->shape.type = EmitterShape::Cone;
    system->shape.angle = 0.0f;
    system->shape.radius = 0.0f;
    system->shape.rotation = c.shapeRotation;
    system->startSpeed = 3.0f;
    system->GetTransform().SetEulerAngles(c.objectRotation);
    system->Emit(1);
    ASSERT_EQ(system->ParticleCount(), 1);
    const Particle& p = system->Particles().front();
    // In Local space the velocity is relative to the object. In the last case it is (3, 0, 0), and
    // the object's quarter turn about z makes it (0, 3, 0) in the world.
    const glm::vec3 velocity = c.space == SimulationSpace::World
                                   ? p.velocity
                                   : system->GetTransform().TransformDirection(p.velocity);
    EXPECT_NEAR(glm::distance(velocity, c.direction * 3.0f), 0.0f, 1e-4f)
        << c.shapeRotation.x << "," << c.shapeRotation.y << " object z " << c.objectRotation.z;
    Destroy(&system->Owner());
    engine.Step();
  }
}

// The object moves after the particle is out. A Local particle at (0, 1, 0) is carried along to
// (3, 1, 0), while a World one keeps its place. Both WorldPosition and the drawn quad have to
// agree on this.
TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObjectAndWorldOnesStayBehind) {
  AddCamera();
  struct Case {
    SimulationSpace space;
    glm::vec3 expected;
  };
  const Case cases[] = {{SimulationSpace::Local, {3, 1, 0}}, {SimulationSpace::World, {0, 1, 0}}};
  for (const Case& c : cases) {
    ParticleSystem* system = AddSystem();
    system->simulationSpace = c.space;
    system->shape.type = EmitterShape::Point;
    system->shape.position = {0, 1, 0};
    system->startSpeed = 0.0f;
    system->Emit(1);
    system->GetTransform().SetPosition({3, 0, 0});
    engine.Step();
    EXPECT_NEAR(glm::distance(system->WorldPosition(system->Particles().front()), c.expected), 0.0f,
                1e-5f);
    const RenderFrame& frame = renderer->LastFrame();
    const DrawItem& item = frame.passes[0].items.at(0);
    // Averages over the indices, not over the distinct corners. A quad of two triangles counts the
    // two corners on its shared diagonal twice, but their midpoint is the centre too, so the mean
    // is still the centre.
    glm::vec3 centre(0.0f);
    for (std::uint32_t k = 0; k < item.indexCount; ++k) {
      centre += frame.vertices[frame.indices[item.firstIndex + k]].position;
    }
    centre /= static_cast<float>(item.indexCount);
    EXPECT_NEAR(glm::distance(centre, c.expected), 0.0f, 1e-4f);
    Destroy(&system->Owner());
    engine.Step();
  }
}

TEST_F(ParticleSystemTest, ConeSpreadStaysInsideItsAngle) {
  ParticleSystem* system = AddSystem();
  system->shape.angle = 30.0f;
  system->startSpeed = 1.0f;
  system->Emit(200);
  float widest = 0.0f;
  for (const Particle& p : system->Particles()) {
    // A speed of 1 makes the velocity a unit vector, so its z is the cosine of the angle to the
    // cone's axis. The clamp is needed because rounding can push z just past 1, where acos gives
    // NaN.
    widest = std::max(widest, glm::degrees(std::acos(glm::clamp(p.velocity.z, -1.0f, 1.0f))));
  }
  EXPECT_LE(widest, 30.0f + 1e-3f);
  EXPECT_GT(widest, 20.0f);  // and does use it
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetimeShowInTheDrawnQuads) {
  AddCamera();
  ParticleSystem* system = AddSystem();
  system->simulationSpace = SimulationSpace::World;
  system->shape.type = EmitterShape::Point;
  system->startSpeed = 0.0f;
  system->startSize = 2.0f;
  system->startLifetime = 1.0f;
  // Green starts at 0.5 and the lifetime keys keep it at 1, so 0.5 on the drawn corner shows that
  // the two colours are multiplied. Alpha goes from 1 to 0 and is 0.5 at half life.
  system->startColour = {1.0f, 0.5f, 0.0f, 1.0f};
  system->colourOverLifetime.keys = {{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                                     {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
  system->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
  system->bursts = {{0.0f, 1, 1, 0.01f}};
  system->Play();
  engine.Step(31);  // emitted in the first frame, then 30 frames: half its life

  const Particle& p = system->Particles().front();
  ASSERT_NEAR(p.age, 0.5f, 1e-4f);
  const RenderFrame& frame = renderer->LastFrame();
  ASSERT_FALSE(frame.passes.empty());
  ASSERT_EQ(frame.passes[0].items.size(), 1u);
  const DrawItem& item = frame.passes[0].items[0];
  ASSERT_EQ(item.indexCount, 6u);
  // The first two indices have to be neighbouring corners, as their distance is taken for the side
  // of the quad; across the diagonal it would be 1.41.
  const RenderVertex& corner0 = frame.vertices[frame.indices[item.firstIndex]];
  const RenderVertex& corner1 = frame.vertices[frame.indices[item.firstIndex + 1]];
  EXPECT_NEAR(corner0.colour.a, 0.5f, 1e-3f);
  EXPECT_NEAR(corner0.colour.g, 0.5f, 1e-3f);
  EXPECT_NEAR(glm::distance(corner0.position, corner1.position), 1.0f, 1e-3f);  // 2 x 0.5
  EXPECT_TRUE(item.blended);
}

// Each run has its own engine, one at a time.
TEST(ParticleSeedTest, TheSameSeedGivesTheSameEffect) {
  // Returns copies of the positions, because the engine and its particles are gone when the run
  // ends. The sphere shape and the speed range both leave something to chance for the seed to
  // decide.
  auto run = [](unsigned seed) {
    testing::HeadlessEngine headless(seed);
    RenderOptions options;
    options.headless = true;
    InstallRendering(headless.Get(), options);
    ParticleSystem* system = CreateObject("Blood")->AddComponent<ParticleSystem>();
    system->shape.type = EmitterShape::Sphere;
    system->startSpeed = FloatRange(1.0f, 4.0f);
    system->rateOverTime = 40.0f;
    headless.StepSeconds(0.5);
    std::vector<glm::vec3> positions;
    for (const Particle& p : system->Particles()) positions.push_back(p.position);
    return positions;
  };
  const auto first = run(7);
  ASSERT_FALSE(first.empty());
  // Compared exactly, so the same seed must give the same particles in the same order. The run
  // with seed 8 shows that the seed is used at all.
  EXPECT_EQ(first, run(7));
  EXPECT_NE(first, run(8));
}

}  // namespace
}  // namespace engine
