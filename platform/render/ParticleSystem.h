#pragma once
// A particle effect: confetti, blood spray, smoke, explosions. It simulates in LateUpdate on
// game time (slow motion slows it) and draws camera-facing quads. Each system draws its random
// numbers from its own generator, seeded once from the engine's, so a headless run with the same
// seed emits the same particles and an effect never shifts the game's own random sequence by
// more than that one seed.
//
// Play, Stop and Clear act on the child systems too unless told otherwise, as the result screen
// needs for its confetti.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ParticleModules.h"
#include "platform/render/RenderComponent.h"
#include "platform/render/RenderFrame.h"

namespace engine {

enum class SimulationSpace { Local = 0, World = 1 };
enum class StopBehaviour { StopEmitting, StopEmittingAndClear };
// What a one-shot effect does with its object once its last particle is gone: hit effects and
// explosions are copies made per strike and must not pile up in the scene.
enum class StopAction { None = 0, Disable = 1, Destroy = 2 };

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  float rotation = 0.0f;       // degrees about the view axis
  float rotationSpeed = 0.0f;  // degrees per second
  glm::vec4 colour{1.0f};
};

class ParticleSystem : public RenderComponent {
 public:
  static constexpr float kGravity = 9.81f;  // a gravity modifier of 1 falls at this

  // Main settings.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  FloatRange startLifetime{5.0f};
  FloatRange startSpeed{5.0f};
  FloatRange startSize{1.0f};
  FloatRange startRotation{0.0f};
  FloatRange rotationSpeed{0.0f};
  glm::vec4 startColour{1.0f};
  std::vector<glm::vec4> startColours;  // when set, each particle takes one of these at random
  float gravityModifier = 0.0f;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  std::uint32_t randomSeed = 0;  // 0: seeded from the engine's generator
  StopAction stopAction = StopAction::None;
  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  EmissionShape shape;
  // Over lifetime (empty: unchanged).
  ColourGradient colourOverLifetime;
  FloatCurve sizeOverLifetime;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehaviour behaviour = StopBehaviour::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits at once, whether playing or not.
  void Emit(int count);

  // From Play until stopped, or until a one-shot system has emitted and every particle is gone.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // A particle's place in the world, whatever the simulation space.
  glm::vec3 WorldPosition(const Particle& particle) const;

  // Advances the effect by game seconds (the engine calls it from LateUpdate).
  void Simulate(float seconds);

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void Collect(FrameBuilder& builder) override;

 protected:
  const std::shared_ptr<Material>& DefaultMaterial() const override;

 private:
  void Seed();
  float Random01();
  float Pick(const FloatRange& range) { return range.Lerp(Random01()); }
  void EmitBurstsBetween(float from, float to, bool includeFrom);
  void EmitOne();
  void Finished();

  std::vector<Particle> particles_;
  std::mt19937 random_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  bool firstStep_ = false;  // the first step after Play includes bursts at time 0
  float time_ = 0.0f;       // seconds into the current cycle
  float delayLeft_ = 0.0f;
  float rateCarry_ = 0.0f;
  std::vector<RenderVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
