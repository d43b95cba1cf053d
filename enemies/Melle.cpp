/*
 * Turns a 2D contact with the player's layer into a lost level, provided the touched object's
 * parent carries a body.
 */
#include "enemies/Melle.h"

#include "enemies/Enemy.h"
#include "flow/GameControl.h"
#include "platform/physics/Collision2D.h"

namespace flingblade {

void Melle::Start() {
  gameControl = GameControl::Instance();
}

void Melle::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* other = collision.Object();
  if (!other || (enemy && enemy->isDead) || other->Layer() != 3) return;
  engine::SceneObject* parent = other->Parent();
  CharacterRagdoll* body = parent ? parent->GetComponent<CharacterRagdoll>() : nullptr;
  if (!body) return;
  // The body is marked dead even when no GameControl was found to end the level.
  body->isDead = true;
  if (gameControl) gameControl->Lose();
}

}  // namespace flingblade
