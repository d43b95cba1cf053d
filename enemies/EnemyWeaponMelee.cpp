/*
 * Makes touching an enemy's hand weapon deadly: trigger and solid contacts both lead to Touch,
 * which filters by layer and by the owner's life before calling PlayerKill.
 */
#include "enemies/EnemyWeaponMelee.h"

#include "enemies/CharacterRagdoll.h"
#include "enemies/PlayerKill.h"
#include "flow/GameControl.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace flingblade {

void EnemyWeaponMelee::Start() {
  gameControl = GameControl::Instance();
  character = CharacterRagdoll::Of(Owner());
}

void EnemyWeaponMelee::Touch(engine::SceneObject& other) {
  if (other.Layer() != kPlayerLayer) return;
  // A weapon with no owner found still kills; only a dead owner disarms it.
  if (character && character->isDead) return;
  const std::string by =
      character ? "the melee weapon of " + character->Owner().Name() : "a melee weapon";
  PlayerKill::Kill(other, by, PlayerKill::IfAlreadyDead::Stop, gameControl.Get());
}

void EnemyWeaponMelee::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::SceneObject* other = collision.Object()) Touch(*other);
}

void EnemyWeaponMelee::OnTriggerEnter(engine::Collider& other) {
  Touch(other.Owner());
}

}  // namespace flingblade
