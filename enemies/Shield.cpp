#include "enemies/Shield.h"

#include "enemies/CharacterRagdoll.h"
#include "flow/GameControl.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace flingblade {

namespace {

constexpr int kPlayerLayer = 3;

}  // namespace

void Shield::Start() {
  gameControl = GameControl::Instance();
  character = Owner().GetComponentInParent<CharacterRagdoll>();
}

void Shield::OnCollisionEnter(const engine::Collision& collision) {
  const engine::SceneObject* other = collision.Object();
  if (!other || !character || character->isDead || other->Layer() != kPlayerLayer) return;
  if (gameControl) gameControl->Lose();
}

}  // namespace flingblade
