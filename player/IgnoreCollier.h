#pragma once
// A 2D prop whose own pieces never push each other, and which stops colliding with each part of
// the player that touches it (after that first touch).

#include "platform/core/Component.h"
#include "platform/physics/CollisionListener2D.h"

namespace flingblade {

class IgnoreCollier : public engine::Component, public engine::CollisionListener2D {
 public:
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace flingblade
