#include "player/Balance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtx/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace flingblade {

namespace {

// The frame rate the torque per frame was tuned at.
constexpr float kReferenceFramesPerSecond = 60.0f;
constexpr float kOwedTolerance = 1e-3f;

}  // namespace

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

void Balance::AddUprightTorque() {
  if (torso->IsSleeping()) return;
  torso->AddTorque(TorqueFor(torso->Owner().GetTransform().Up()), engine::ForceMode::Force);
}

void Balance::FixedUpdate() {
  if (!torso) return;
  const long long frame = engine::Time::FrameCount();
  if (frame != frameOfLastStep_) {
    // The frame's first step carries the torque of the last Update. A frame within a hair of a
    // 60th (a window's timer jitter) owes nothing.
    frameOfLastStep_ = frame;
    const float beyondOne =
        engine::Time::UnscaledDeltaTime() * kReferenceFramesPerSecond - 1.0f - kOwedTolerance;
    owedTorques_ = std::min(owedTorques_ + std::max(beyondOne, 0.0f),
                            static_cast<float>(engine::Time::kMaximumFixedStepsPerFrame - 1));
    return;
  }
  if (owedTorques_ < 1.0f) return;
  owedTorques_ -= 1.0f;
  AddUprightTorque();
}

void Balance::Update() {
  if (!torso) return;
  AddUprightTorque();
}

}  // namespace flingblade
