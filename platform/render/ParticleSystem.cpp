/*
 * Simulates a particle effect and turns its live particles into one mesh per view. Play only
 * resets the clock and flags; Simulate then does the work of a step: it moves and ages the old
 * particles, drops the dead ones, emits new ones from the rate and the bursts, and ends a one-shot
 * effect once nothing is left. All emission goes through EmitOne, which draws from the system's
 * own generator, so the order of its draws is part of what a seed produces. Collect only reads the
 * particles and can run for several views between steps.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/FrameBuilder.h"

namespace engine {

namespace {

// A soft round dot: smoke and sparks look wrong as squares.
std::shared_ptr<Texture> MakeDotTexture() {
  constexpr int kSize = 32;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const glm::vec2 d((x + 0.5f) / kSize * 2.0f - 1.0f, (y + 0.5f) / kSize * 2.0f - 1.0f);
      // Opaque out to three quarters of the radius, then fading to nothing at the rim: at distance
      // 0.875 edge is 0.5 and alpha 127. The corners lie beyond 1 and clamp to 0.
      const float edge = glm::clamp((1.0f - glm::length(d)) * 4.0f, 0.0f, 1.0f);
      image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(edge * 255.0f)});
    }
  }
  return std::make_shared<Texture>(std::move(image));
}

}  // namespace

const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() const {
  // Built on the first call and shared by all systems that fall back on it, so changing it changes
  // them all.
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>();
    m->name = "Default-Particle";
    m->shading = Shading::Unlit;
    m->transparent = true;
    m->mainTexture = MakeDotTexture();
    return m;
  }();
  return material;
}

void ParticleSystem::Awake() {
  Seed();
}

void ParticleSystem::Seed() {
  // Seeds once only: an Emit before Awake has already drawn from the generator, and seeding again
  // would repeat its numbers. A randomSeed set after this point has no effect.
  if (seeded_) return;
  random_.seed(randomSeed != 0 ? randomSeed
                               : static_cast<std::uint32_t>(Random::Range(1, 0x7fffffff)));
  seeded_ = true;
}

void ParticleSystem::OnEnable() {
  // Starts this system alone, since a child system has its own OnEnable and its own playOnAwake.
  if (playOnAwake) Play(false);
}

void ParticleSystem::LateUpdate() {
  Simulate(Time::DeltaTime());
}

float ParticleSystem::Random01() {
  // From the raw 32-bit output: the standard distributions differ between libraries, and the
  // same seed must give the same effect on every build.
  return static_cast<float>(random_() >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::Play(bool withChildren) {
  auto start = [](ParticleSystem& system) {
    // A system that is still emitting is left alone, so repeated calls do not restart it. A
    // one-shot that has finished emitting but still has particles in the air does start a new run,
    // and those particles stay.
    if (system.playing_ && system.emitting_) return;
    system.playing_ = true;
    system.emitting_ = true;
    system.firstStep_ = true;
    system.time_ = 0.0f;
    system.rateCarry_ = 0.0f;
    system.delayLeft_ = std::max(system.startDelay, 0.0f);
  };
  if (!withChildren) {
    start(*this);
    return;
  }
  for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>()) start(*system);
}

void ParticleSystem::Stop(bool withChildren, StopBehaviour behaviour) {
  auto stop = [behaviour](ParticleSystem& system) {
    // Clearing playing_ too means that Finished, and with it stopAction, does not run for a
    // stopped system. Particles left alive still move and age, because IsAlive also looks at the
    // list.
    system.playing_ = false;
    system.emitting_ = false;
    if (behaviour == StopBehaviour::StopEmittingAndClear) system.particles_.clear();
  };
  if (!withChildren) {
    stop(*this);
    return;
  }
  for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>()) stop(*system);
}

// Drops the live particles but leaves the playing state alone, so a system that is emitting goes
// on filling up again.
void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) {
    particles_.clear();
    return;
  }
  for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>()) {
    system->particles_.clear();
  }
}

void ParticleSystem::Emit(int count) {
  Seed();  // Emit may come before Awake (an effect set up and fired by code at once)
  for (int i = 0; i < count; ++i) EmitOne();
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (simulationSpace == SimulationSpace::World) return particle.position;
  return GetTransform().TransformPoint(particle.position);
}

void ParticleSystem::EmitOne() {
  // At the limit the particle is dropped, not queued, and no random number is used up for it.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  glm::vec3 position(0.0f);
  glm::vec3 direction(0.0f, 0.0f, 1.0f);
  switch (shape.type) {
    case EmitterShape::Cone: {
      // The angle from the axis is drawn evenly, so directions crowd towards the middle of the
      // cone.
      const float spread = glm::radians(glm::clamp(shape.angle, 0.0f, 90.0f)) * Random01();
      const float turn = glm::two_pi<float>() * Random01();
      direction = {std::sin(spread) * std::cos(turn), std::sin(spread) * std::sin(turn),
                   std::cos(spread)};
      // The square root spreads the starts evenly over the disc: a quarter of the draws fall
      // within half the radius, which holds a quarter of the area.
      const float r = shape.radius * std::sqrt(Random01());
      const float around = glm::two_pi<float>() * Random01();
      position = {r * std::cos(around), r * std::sin(around), 0.0f};
      break;
    }
    case EmitterShape::Sphere: {
      // An even height with an even turn gives directions spread evenly over the sphere, with no
      // crowding at the poles. The cube root below does the same for the volume: a draw of 0.125
      // lands at half the radius.
      const float z = Random01() * 2.0f - 1.0f;
      const float turn = glm::two_pi<float>() * Random01();
      const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = {ring * std::cos(turn), ring * std::sin(turn), z};
      position = direction * shape.radius * std::cbrt(Random01());
      break;
    }
    case EmitterShape::Circle: {
      const float turn = glm::two_pi<float>() * Random01();
      direction = {std::cos(turn), std::sin(turn), 0.0f};
      position = direction * shape.radius * std::sqrt(Random01());
      break;
    }
    case EmitterShape::Box:
      // Centred on the shape's origin; the direction keeps its default +z, as it does for a point.
      position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * shape.scale;
      break;
    case EmitterShape::Point:
      break;
  }
  const glm::quat turn = QuatFromEuler(shape.rotation);
  position = shape.position + turn * position;
  direction = turn * direction;

  Particle p;
  const Transform& transform = GetTransform();
  // World particles are placed once, at birth, and stay behind when the object moves. Local ones
  // keep object coordinates and follow it. The direction is only rotated, so the object's scale
  // does not change the speed.
  if (simulationSpace == SimulationSpace::World) {
    position = transform.TransformPoint(position);
    direction = transform.Rotation() * direction;
  }
  p.position = position;
  p.velocity = direction * Pick(startSpeed);
  // The floor keeps the division by lifetime in Collect away from zero.
  p.lifetime = std::max(Pick(startLifetime), 1e-4f);
  p.size = Pick(startSize);
  p.rotation = Pick(startRotation);
  p.rotationSpeed = Pick(rotationSpeed);
  if (startColours.empty()) {
    p.colour = startColour;
  } else {
    // A draw of exactly 1 would index past the end: with three colours it gives 3, clamped to 2.
    const auto index =
        std::min(static_cast<size_t>(Random01() * startColours.size()), startColours.size() - 1);
    p.colour = startColours[index];
  }
  particles_.push_back(p);
}

// The interval leaves out from and includes to, so consecutive steps do not fire the same burst
// twice; includeFrom opens the lower end at the start of a cycle. A burst at 0 with three cycles
// 0.5 apart is due at 0, 0.5 and 1, and a step from 0.4 to 0.6 fires just the middle one.
void ParticleSystem::EmitBurstsBetween(float from, float to, bool includeFrom) {
  for (const ParticleBurst& burst : bursts) {
    for (int cycle = 0; cycle < std::max(burst.cycles, 1); ++cycle) {
      const float at = burst.time + cycle * burst.interval;
      if ((at > from || (includeFrom && at == from)) && at <= to) Emit(burst.count);
    }
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (!IsAlive() || seconds <= 0.0f) return;

  // Constant acceleration, so the exact step: no drift with the frame rate.
  glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  // Gravity points down in the world, so particles kept in object space need it turned into that
  // space.
  if (simulationSpace == SimulationSpace::Local) {
    gravity = GetTransform().InverseTransformDirection(gravity);
  }
  for (Particle& p : particles_) {
    p.age += seconds;
    // Position must use the velocity from before this step. Falling from rest at 10, two steps of
    // 0.5 give 1.25 and then 3.75, the same 5 as one step of 1.
    p.position += p.velocity * seconds + 0.5f * gravity * seconds * seconds;
    p.velocity += gravity * seconds;
    p.rotation += p.rotationSpeed * seconds;
  }
  // Runs before emission, so new particles are first drawn at age 0, where they were born.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float step = seconds;
    // The part of the step left after the delay still emits: with 0.25 to wait and steps of 0.2,
    // the second step waits 0.05 and emits for 0.15.
    if (delayLeft_ > 0.0f) {
      const float waited = std::min(delayLeft_, step);
      delayLeft_ -= waited;
      step -= waited;
    }
    if (step > 0.0f) {
      // The fraction of a particle is carried over, or a low rate at a high frame rate would never
      // emit. At rate 10 and steps of 0.25, the first gives 2 and carries 0.5, the next gives 3.
      rateCarry_ += std::max(rateOverTime, 0.0f) * step;
      const int fromRate = static_cast<int>(std::floor(rateCarry_));
      rateCarry_ -= static_cast<float>(fromRate);
      Emit(fromRate);

      // Must stay above zero, or the loop below would never bring to under cycle.
      const float cycle = std::max(duration, 1e-3f);
      const float from = time_;
      float to = time_ + step;
      // A burst at the very start of a cycle belongs to that cycle's first step.
      EmitBurstsBetween(from, std::min(to, cycle), firstStep_);
      firstStep_ = false;
      while (to >= cycle) {
        if (!looping) {
          emitting_ = false;
          break;
        }
        // When a step ends exactly on the cycle, to becomes 0 and bursts at 0 fire here; the next
        // step leaves out its lower end and does not repeat them.
        to -= cycle;
        EmitBurstsBetween(0.0f, to, true);
      }
      time_ = emitting_ ? to : cycle;
    }
  }
  // Kept last because Finished may disable or destroy the owner. A looping system does not get
  // here by itself, as its emitting_ stays true.
  if (playing_ && !emitting_ && particles_.empty()) Finished();
}

void ParticleSystem::Finished() {
  playing_ = false;
  switch (stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      Owner().SetActive(false);
      break;
    case StopAction::Destroy:
      Destroy(&Owner());
      break;
  }
}

void ParticleSystem::Collect(FrameBuilder& builder) {
  if (particles_.empty()) return;
  const FrameBuilder::View& view = builder.CurrentView();
  vertices_.clear();
  indices_.clear();
  const glm::vec3 normal = -view.forward;
  const bool local = simulationSpace == SimulationSpace::Local;
  // Only the centres go through the object's matrix, so its scale spreads local particles apart
  // without enlarging their quads.
  const glm::mat4 toWorld = local ? GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
  for (const Particle& p : particles_) {
    const float life = p.age / p.lifetime;
    const float half = 0.5f * p.size * sizeOverLifetime.Evaluate(life);
    const glm::vec4 colour = p.colour * colourOverLifetime.Evaluate(life);
    if (half <= 0.0f || colour.a <= 0.0f) continue;
    const float angle = glm::radians(p.rotation);
    // Turns the camera's axes by the particle's angle: at 90 degrees right becomes the view's up
    // and up becomes its left.
    const glm::vec3 right = (view.right * std::cos(angle) + view.up * std::sin(angle)) * half;
    const glm::vec3 up = (view.up * std::cos(angle) - view.right * std::sin(angle)) * half;
    const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({centre - right - up, normal, {0.0f, 0.0f}, colour});
    vertices_.push_back({centre + right - up, normal, {1.0f, 0.0f}, colour});
    vertices_.push_back({centre + right + up, normal, {1.0f, 1.0f}, colour});
    vertices_.push_back({centre - right + up, normal, {0.0f, 1.0f}, colour});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);
  }
  // The vertices are already in world space and carry their own colours, hence the identity matrix
  // and the white tint.
  DrawItem item = builder.MakeItem(DrawnMaterial(), glm::vec4(1.0f), glm::mat4(1.0f), sortingOrder);
  // The whole system sorts by its object's position; within it the quads keep the order of the
  // particle list.
  item.depth = (view.view * glm::vec4(GetTransform().Position(), 1.0f)).z;
  item.blended = true;
  builder.Submit(std::move(item), vertices_, indices_);
}

}  // namespace engine
