/*
 * Computes each easing curve directly from t, which is not clamped, so callers keep it within
 * 0..1.
 */
#include "platform/core/Easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas joined where they reach 1: n is d squared, so the first gives 1 at t = 1/d, and
// the second gives 0.25 + 0.75 at 2/d.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::OutBack: {
      // Sets the overshoot: the curve peaks at about 1.1 near t = 0.58.
      constexpr float s = 1.70158f;
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // The first half is the bounce flipped both ways: t = 0.25 gives (1 - 0.765625) / 2, about
      // 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                      : OutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
  }
  return t;
}

}  // namespace engine
