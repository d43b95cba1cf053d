/*
 * Looks up the referee and the owning body once at start, then turns a player-body contact into a
 * lost level.
 */
#include "enemies/Shield.h"

#include "enemies/CharacterRagdoll.h"
#include "flow/GameControl.h"
#include "flow/GameLayers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace flingblade {

void Shield::Start() {
  gameControl = GameControl::Instance();
  character = Owner().GetComponentInParent<CharacterRagdoll>();
}

void Shield::OnCollisionEnter(const engine::Collision& collision) {
  const engine::SceneObject* other = collision.Object();
  // Without an owner found at start the contact is ignored, just as when the owner is dead.
  if (!other || !character || character->isDead || other->Layer() != GameLayers::kPlayerBody)
    return;
  if (gameControl) gameControl->Lose();
}

}  // namespace flingblade
