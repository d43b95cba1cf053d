#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine::testing {

// Signed turn about z in degrees, in (-180, 180], of a rotation that only turns about z (q and -q
// are the same rotation).
inline double TurnAboutZ(glm::quat q) {
  const double turn =
      glm::degrees(2.0 * std::atan2(static_cast<double>(q.z), static_cast<double>(q.w)));
  return std::remainder(turn, 360.0);
}

}  // namespace engine::testing
