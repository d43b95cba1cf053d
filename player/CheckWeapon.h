#pragma once
// A 2D probe the size of the weapon, placed on it at start, that notes when it touches the
// ground. No component of the game reads it; it is kept for templates that carry it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionListener2D.h"

namespace flingblade {

class CheckWeapon : public engine::Component, public engine::CollisionListener2D {
 public:
  engine::Handle<engine::BoxCollider2D> boxCheck;
  unsigned wall = 0;
  engine::Handle<engine::Collider> weapon;

  bool IsGround() const { return isGround_; }

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  bool isGround_ = false;
};

}  // namespace flingblade
