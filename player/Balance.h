#pragma once
// Keeps the torso upright: every frame a torque about the axis that tips it back, growing with
// the tilt as the curve shapes it (the curve takes the tilt as a fraction of 180 degrees).
// Frame-rate dependent on purpose: it acts as a continuous force over one physics step per
// frame, so in slow motion the body still straightens at the same pace of frames. A frame
// longer than a 60th of a second (a slow phone runs up to 8 steps in one) owes the steps after
// its first the torques of the 60ths it lasted beyond one; without them the fighter buckles at
// 30 frames a second and falls over at 20. At 60 frames a second nothing is owed, so every run
// at that pace (the stored solutions, the recordings) steps exactly as before. A torso that has
// fallen asleep is left so: it came to rest upright against this torque, and a push every frame
// would keep the whole fighter awake.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody.h"
#include "player/AnimationCurve.h"

namespace flingblade {

class Balance : public engine::Component {
 public:
  float uprightTorque = 10000.0f;
  AnimationCurve uprightTorqueFunction;
  float rotationTorque = 500.0f;  // kept for templates; the torque above does all the work
  engine::Handle<engine::Rigidbody> torso;

  void FixedUpdate() override;
  void Update() override;

  // The torque for a torso whose up axis is torsoUp (world space).
  glm::vec3 TorqueFor(glm::vec3 torsoUp) const;

 private:
  void AddUprightTorque();

  long long frameOfLastStep_ = -1;
  float owedTorques_ = 0.0f;
};

}  // namespace flingblade
