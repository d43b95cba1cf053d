/*
 * Converts the particle settings between JSON and their structs, with one FieldTraits
 * specialisation per struct holding a Read and a matching Write. Reads of objects go through
 * Member and reads of timed lists through TimedKeys, and both keep the reader's path in step with
 * the nesting so that an error can be placed. A Read stops at its first failure and may by then
 * have changed part of its target, so the old value cannot be relied on afterwards. Key lists
 * leave here sorted, because evaluating a curve walks its keys in order of time.
 */
#pragma once
// How templates write the particle settings:
//   "startSpeed": 4  or  [2, 6]                         a constant or a random range
//   "bursts": [{"time": 0, "count": 40, "cycles": 1, "interval": 0.01}]
//   "shape": {"type": "Cone", "angle": 25, "radius": 0.5, "rotation": [0, 90, 0]}
//   "colourOverLifetime": [{"time": 0, "colour": [1, 1, 1, 1]}, {"time": 1, "colour": [1, 1, 1,
//   0]}] "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]
// Members left out keep their defaults; keys are sorted by time.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/FieldIO.h"
#include "platform/render/ParticleModules.h"

namespace engine {

namespace particle_fields {

// Reads member name of an object into value when present.
template <class V>
bool Member(const Json& j, const char* name, V& value, FieldReader& r) {
  // An absent member counts as success and leaves value untouched, which is how the struct's
  // defaults survive.
  if (!j.contains(name)) return true;
  r.PushPath(name);
  const bool ok = FieldTraits<V>::Read(j[name], value, r);
  // Popped before the result is looked at, so a failed read leaves the path balanced as well.
  r.PopPath();
  return ok;
}

// Reads [{"time": t, valueName: v}, ...] into keys sorted by time.
template <class Key, class V>
bool TimedKeys(const Json& j, std::vector<Key>& keys, const char* valueName, V Key::*value,
               FieldReader& r) {
  const std::string shape = std::string("{\"time\", \"") + valueName + "\"}";
  if (!j.is_array()) return r.Fail("expected an array of " + shape + " keys");
  // A list replaces the old keys rather than adding to them; input that is not an array has
  // already been turned away with the old keys intact.
  keys.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    r.PushPath("[" + std::to_string(i) + "]");
    Key key;
    const bool ok = j[i].is_object() && Member(j[i], "time", key.time, r) &&
                    Member(j[i], valueName, key.*value, r);
    // An entry that is not an object fails without a message, so it gets one here. When a nested
    // read has already reported its own error, that more exact one is kept.
    if (!ok && !r.Failed()) r.Fail("expected " + shape);
    r.PopPath();
    if (!ok) return false;
    keys.push_back(key);
  }
  // Stable, so keys with equal times stay in written order and can make a sudden step: values 1
  // and then 0, both at time 0.5, give 1 at 0.5 and start from 0 just after it.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
  return true;
}

}  // namespace particle_fields

template <>
struct FieldTraits<FloatRange> {
  static bool Read(const Json& j, FloatRange& v, FieldReader& r) {
    if (j.is_number()) {
      v = FloatRange(j.get<float>());
      return true;
    }
    // The order of the two numbers is not checked: [6, 2] is kept as it is, and Lerp then runs
    // from 6 down to 2.
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
      v = FloatRange(j[0].get<float>(), j[1].get<float>());
      return true;
    }
    return r.Fail("expected a number or [min, max]");
  }
  static Json Write(const FloatRange& v, FieldWriter&) {
    // A range with equal ends goes out as a plain number, so [3, 3] comes back as 3 and reads to
    // the same range.
    if (v.min == v.max) return v.min;
    return Json::array({v.min, v.max});
  }
};

template <>
struct FieldTraits<ParticleBurst> {
  static bool Read(const Json& j, ParticleBurst& v, FieldReader& r) {
    if (!j.is_object()) return r.Fail("expected {\"time\", \"count\", \"cycles\", \"interval\"}");
    using particle_fields::Member;
    if (!Member(j, "time", v.time, r) || !Member(j, "count", v.count, r) ||
        !Member(j, "cycles", v.cycles, r) || !Member(j, "interval", v.interval, r)) {
      return false;
    }
    // Only the count is checked here. A cycles value below 1 passes, and the particle system plays
    // such a burst once.
    if (v.count < 0) return r.Fail("a burst cannot emit a negative count");
    return true;
  }
  static Json Write(const ParticleBurst& v, FieldWriter&) {
    return {{"time", v.time}, {"count", v.count}, {"cycles", v.cycles}, {"interval", v.interval}};
  }
};

template <>
struct FieldTraits<EmissionShape> {
  static bool Read(const Json& j, EmissionShape& v, FieldReader& r) {
    if (!j.is_object()) return r.Fail("expected an object with the shape's settings");
    if (j.contains("type")) {
      bool known = false;
      // A type that is not a string never reaches the lookup, so known stays false and it fails
      // like an unknown name. An unknown name also sets v.type to Cone, the lookup's fallback,
      // before the failure is reported.
      if (j["type"].is_string())
        v.type = EmitterShapeFromName(j["type"].get<std::string>(), &known);
      if (!known) {
        r.PushPath("type");
        r.Fail("expected one of Cone, Sphere, Circle, Box, Point");
        r.PopPath();
        return false;
      }
    }
    using particle_fields::Member;
    return Member(j, "angle", v.angle, r) && Member(j, "radius", v.radius, r) &&
           Member(j, "position", v.position, r) && Member(j, "rotation", v.rotation, r) &&
           Member(j, "scale", v.scale, r);
  }
  static Json Write(const EmissionShape& v, FieldWriter& w) {
    return {{"type", EmitterShapeName(v.type)},
            {"angle", v.angle},
            {"radius", v.radius},
            {"position", FieldTraits<glm::vec3>::Write(v.position, w)},
            {"rotation", FieldTraits<glm::vec3>::Write(v.rotation, w)},
            {"scale", FieldTraits<glm::vec3>::Write(v.scale, w)}};
  }
};

template <>
struct FieldTraits<ColourGradient> {
  static bool Read(const Json& j, ColourGradient& v, FieldReader& r) {
    return particle_fields::TimedKeys(j, v.keys, "colour", &ColourGradient::Key::colour, r);
  }
  static Json Write(const ColourGradient& v, FieldWriter& w) {
    // Starts as an array so that a gradient without keys is written as [] and not as null, which
    // TimedKeys would refuse.
    Json keys = Json::array();
    for (const auto& key : v.keys) {
      keys.push_back(
          {{"time", key.time}, {"colour", FieldTraits<glm::vec4>::Write(key.colour, w)}});
    }
    return keys;
  }
};

template <>
struct FieldTraits<FloatCurve> {
  static bool Read(const Json& j, FloatCurve& v, FieldReader& r) {
    return particle_fields::TimedKeys(j, v.keys, "value", &FloatCurve::Key::value, r);
  }
  static Json Write(const FloatCurve& v, FieldWriter&) {
    Json keys = Json::array();
    for (const auto& key : v.keys) keys.push_back({{"time", key.time}, {"value", key.value}});
    return keys;
  }
};

}  // namespace engine
