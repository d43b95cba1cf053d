/*
 * Finds the Rigidbody beside it at start, then in each physics step scales an excessive turn rate
 * back to the limit without changing the axis.
 */
#include "player/AngularSpeedLimit.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

void AngularSpeedLimit::Start() {
  rb_ = Owner().GetComponent<engine::Rigidbody>();
  if (!rb_) {
    engine::Log::Warning("AngularSpeedLimit on '{}' needs a Rigidbody on the same object",
                         Owner().Name());
  }
}

void AngularSpeedLimit::FixedUpdate() {
  if (!rb_ || rb_->IsKinematic()) return;
  const glm::vec3 w = rb_->AngularVelocity();
  const float speed = glm::length(w);
  // With a limit of 10, a speed of 40 scales w by 0.25.
  if (speed > maxAngularVelocity) rb_->SetAngularVelocity(w * (maxAngularVelocity / speed));
}

}  // namespace flingblade
