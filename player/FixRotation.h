#pragma once
// Puts its body's centre of mass on the object's origin and unturns its inertia frame at start,
// so a limb whose colliders sit off-centre swings about its joint instead of wobbling.

#include "platform/core/Component.h"

namespace flingblade {

class FixRotation : public engine::Component {
 public:
  void Start() override;
};

}  // namespace flingblade
