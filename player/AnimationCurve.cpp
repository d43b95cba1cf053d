/*
 * Evaluates a keyframe curve and converts it to and from JSON. Evaluate walks the keys in order
 * and relies on their times never going backwards; Read enforces that, while a curve built
 * directly in code is not checked. Read collects keys in a local list and assigns the curve only
 * at the end, so a failed read leaves the old curve untouched.
 */
#include "player/AnimationCurve.h"

#include <cmath>
#include <string>

namespace flingblade {

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The two end checks leave time between the first and last key, so a second key exists and the
  // walk stops at the last one.
  size_t next = 1;
  while (keys_[next].time < time) ++next;
  const Keyframe& a = keys_[next - 1];
  const Keyframe& b = keys_[next];
  const float span = b.time - a.time;
  // Two keys at the same time make a step: the later key wins from that time on.
  if (span <= 0.0f) return b.value;
  const float t = (time - a.time) / span;
  const float t2 = t * t;
  const float t3 = t2 * t;
  // At t = 0 only h00 is 1 and at t = 1 only h01 is, so the segment meets both keys. At t = 0.5
  // the four weights are 0.5, 0.125, 0.5 and -0.125.
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = -2.0f * t3 + 3.0f * t2;
  const float h11 = t3 - t2;
  // An infinite tangent is a held value, as in a stepped key.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace flingblade

namespace engine {

bool FieldTraits<flingblade::AnimationCurve>::Read(const Json& j, flingblade::AnimationCurve& v,
                                                   FieldReader& r) {
  if (!j.is_array())
    return r.Fail("expected an array of keys {time, value, inTangent, outTangent}");
  std::vector<flingblade::Keyframe> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& key = j[i];
    r.PushPath("[" + std::to_string(i) + "]");
    if (!key.is_object() || !key.contains("time") || !key.contains("value")) {
      r.Fail("a key needs a time and a value");
      r.PopPath();
      return false;
    }
    flingblade::Keyframe k;
    bool ok = true;
    // After one failure the later members are skipped, so ok stays false. An absent member keeps
    // its default of 0.
    auto member = [&](const char* name, float& out) {
      if (!ok || !key.contains(name)) return;
      r.PushPath(name);
      ok = FieldTraits<float>::Read(key[name], out, r);
      r.PopPath();
    };
    member("time", k.time);
    member("value", k.value);
    member("inTangent", k.inTangent);
    member("outTangent", k.outTangent);
    // Equal times pass; only a step backwards is refused.
    if (ok && !keys.empty() && k.time < keys.back().time) {
      ok = r.Fail("keys must be in time order");
    }
    r.PopPath();
    if (!ok) return false;
    keys.push_back(k);
  }
  v = flingblade::AnimationCurve(std::move(keys));
  return true;
}

Json FieldTraits<flingblade::AnimationCurve>::Write(const flingblade::AnimationCurve& v,
                                                    FieldWriter&) {
  Json keys = Json::array();
  for (const flingblade::Keyframe& k : v.Keys()) {
    keys.push_back({{"time", k.time},
                    {"value", k.value},
                    {"inTangent", k.inTangent},
                    {"outTangent", k.outTangent}});
  }
  return keys;
}

}  // namespace engine
