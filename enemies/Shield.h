#pragma once
// The bubble a boss stands in while it gets up: touching it with the player's body loses the
// level while the boss lives. It tells the referee only; the player is not marked dead.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/CollisionListener.h"

namespace flingblade {

class CharacterRagdoll;
class GameControl;

class Shield : public engine::Component, public engine::CollisionListener {
 public:
  engine::Handle<GameControl> gameControl;
  // The owner: the nearest body on this object or above it.
  engine::Handle<CharacterRagdoll> character;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace flingblade
