#pragma once
// The settings blocks of a particle system, as level templates write them.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A value picked uniformly between min and max for each particle (equal for a constant).
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a range
  FloatRange(float low, float high) : min(low), max(high) {}
  float Lerp(float t) const { return min + (max - min) * t; }
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;  // between the cycles of one burst
};

enum class EmitterShape { Cone, Sphere, Circle, Box, Point };

// Where particles start and which way they fly, in the shape's own space turned by rotation
// (Euler degrees, z-x-y) and moved by position, both relative to the particle system's object.
// A cone and a box emit along the shape's +z; a sphere and a circle (in the shape's xy plane)
// emit outward from the centre.
struct EmissionShape {
  EmitterShape type = EmitterShape::Cone;
  float angle = 25.0f;  // cone half angle in degrees
  float radius = 1.0f;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 scale{1.0f};  // box size
};

// Colour keys over a particle's life (0 at birth, 1 at death), linear between keys. No keys:
// white throughout.
struct ColourGradient {
  struct Key {
    float time = 0.0f;
    glm::vec4 colour{1.0f};
  };
  std::vector<Key> keys;
  glm::vec4 Evaluate(float t) const;
};

// A value over a particle's life, linear between keys. No keys: 1 throughout.
struct FloatCurve {
  struct Key {
    float time = 0.0f;
    float value = 1.0f;
  };
  std::vector<Key> keys;
  float Evaluate(float t) const;
};

EmitterShape EmitterShapeFromName(const std::string& name, bool* known);
const char* EmitterShapeName(EmitterShape shape);

}  // namespace engine
