#pragma once
// On the collider of an enemy's hand weapon: any touch of the player's body (layer 3) while the
// owner lives kills the player, whatever the animation is doing.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/CollisionListener.h"

namespace flingblade {

class CharacterRagdoll;
class GameControl;

class EnemyWeaponMelee : public engine::Component, public engine::CollisionListener {
 public:
  static constexpr int kPlayerLayer = 3;

  engine::Handle<GameControl> gameControl;
  engine::Handle<CharacterRagdoll> character;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Touch(engine::SceneObject& other);
};

}  // namespace flingblade
