/*
 * Evaluates the colour and size curves through one shared key walk, and maps emitter shapes to
 * their template names and back through one table.
 */
#include "platform/render/ParticleModules.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Needs keys sorted by time. Outside their span the nearest end key holds; between two keys the
// result is linear: with 1 at time 0 and 0 at time 1, t = 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
template <class Key, class Value, class Get>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
  }
  return get(keys.back());
}

// Indexed by the enum's value in both directions, so the names must stay in the order of
// EmitterShape.
constexpr std::array<const char*, 5> kShapeNames = {"Cone", "Sphere", "Circle", "Box", "Point"};

}  // namespace

glm::vec4 ColourGradient::Evaluate(float t) const {
  return EvaluateKeys(keys, t, glm::vec4(1.0f), [](const Key& k) { return k.colour; });
}

float FloatCurve::Evaluate(float t) const {
  return EvaluateKeys(keys, t, 1.0f, [](const Key& k) { return k.value; });
}

EmitterShape EmitterShapeFromName(const std::string& name, bool* known) {
  for (size_t i = 0; i < kShapeNames.size(); ++i) {
    if (name == kShapeNames[i]) {
      if (known) *known = true;
      return static_cast<EmitterShape>(i);
    }
  }
  if (known) *known = false;
  return EmitterShape::Cone;
}

const char* EmitterShapeName(EmitterShape shape) {
  return kShapeNames[static_cast<size_t>(shape)];
}

}  // namespace engine
