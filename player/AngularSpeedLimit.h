#pragma once
// Caps how fast its body turns, checked each physics step. The release's spin is a torque of
// 1000 over one step, tuned for engines that cap a body's turn at a few radians a second; ours
// does not, and a weapon of a kilogram would spin at 60 radians a second, a blur at 60 frames.
// The step that takes the torque still turns at full speed once, before the cap applies.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody.h"

namespace flingblade {

class AngularSpeedLimit : public engine::Component {
 public:
  float maxAngularVelocity = 10.0f;  // radians per second

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Handle<engine::Rigidbody> rb_;
};

}  // namespace flingblade
