#include "player/Balance.h"

#include <cmath>
#include <limits>

#include <glm/gtx/quaternion.hpp>

#include "platform/core/SceneObject.h"

namespace flingblade {

glm::vec3 Balance::TorqueFor(glm::vec3 torsoUp) const {
  const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
  const float lengths = glm::length(torsoUp) * glm::length(worldUp);
  // A degenerate axis (a zero-scaled torso) has no tilt to correct.
  if (lengths < 1e-15f) return glm::vec3(0.0f);
  const float cosine = glm::clamp(glm::dot(torsoUp, worldUp) / lengths, -1.0f, 1.0f);
  const float tilt = glm::degrees(std::acos(cosine));
  const float strength = uprightTorqueFunction.Evaluate(tilt / 180.0f);
  const glm::quat q = glm::rotation(glm::normalize(torsoUp), worldUp);
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length < std::numeric_limits<float>::min()) return glm::vec3(0.0f);
  const glm::vec3 axis = glm::vec3(q.x, q.y, q.z) / length;
  return axis * (strength * uprightTorque);
}

void Balance::Update() {
  if (!torso) return;
  torso->AddTorque(TorqueFor(torso->Owner().GetTransform().Up()), engine::ForceMode::Force);
}

}  // namespace flingblade
