#pragma once
// A curve of keyframes with tangents, evaluated as cubic Hermite segments the way an engine's
// animation curves are: each segment runs from one key's value with its out tangent to the next
// key's value with its in tangent (tangents are slopes, value per unit of time). Before the first
// key and after the last the curve holds the end value. No keys evaluates to 0.
//
// Templates write it as an array of keys, sorted by time:
//   [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, {"time": 1, "value": 1}]
// (tangents default to 0). Keys out of time order are a template error, not sorted silently:
// the author meant something else.

#include <vector>

#include "platform/core/FieldIO.h"

namespace flingblade {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace flingblade

namespace engine {

template <>
struct FieldTraits<flingblade::AnimationCurve> {
  static bool Read(const Json& j, flingblade::AnimationCurve& v, FieldReader& r);
  static Json Write(const flingblade::AnimationCurve& v, FieldWriter& w);
};

}  // namespace engine
