#pragma once
// Holds its 2D body's rotational inertia at 0.05 every frame, so a light prop spins freely when
// struck whatever its colliders would give it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody2D.h"

namespace flingblade {

class IgnoreForce : public engine::Component {
 public:
  static constexpr float kInertia = 0.05f;

  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::Rigidbody2D> rb;
};

}  // namespace flingblade
