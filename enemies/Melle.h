#pragma once
// A 2D blow of an enemy: a contact of its 2D collider with the player's body (layer 3) while the
// enemy lives marks the body on the touched object's parent dead and ends the level lost. A
// touched object whose parent carries no body is left alone.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/CollisionListener2D.h"

namespace flingblade {

class Enemy;
class GameControl;
class MeleeAttack;

class Melle : public engine::Component, public engine::CollisionListener2D {
 public:
  engine::Handle<GameControl> gameControl;
  engine::Handle<Enemy> enemy;
  engine::Handle<MeleeAttack> meleeAttack;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace flingblade
