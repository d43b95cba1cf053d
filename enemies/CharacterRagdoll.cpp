/*
 * Switches a body from animation to physics. ActiveRagdoll reads isDead to tell a death from a
 * mere knockdown, so the flag must be set before the call.
 */
#include "enemies/CharacterRagdoll.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace flingblade {

CharacterRagdoll* CharacterRagdoll::Of(engine::SceneObject& limb) {
  return limb.GetComponentInParent<CharacterRagdoll>();
}

void CharacterRagdoll::TurnGray() {
  auto* body = Owner().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  // material() gives the renderer its own copy: enemies sharing the asset keep their colour.
  if (body) body->material()->colour = kDeadColour;
}

void CharacterRagdoll::ActiveRagdoll() {
  // A boss's earlier hits skip this block, so it keeps its colour, weapon and hat for the return.
  if (isDead) {
    TurnGray();
    if (weapon) weapon->SetIsKinematic(false);
    if (hat) {
      hat->SetIsKinematic(false);
      hat->Owner().SetLayer(0);
    }
  }
  if (special) {
    if (animator) animator->SetTrigger("IsDead");
  } else {
    // Limbs start from rest: a push given before this call is wiped, so throw the body afterwards.
    for (const auto& rb : rbs) {
      if (!rb) continue;
      rb->SetIsKinematic(false);
      rb->SetAngularVelocity(glm::vec3(0.0f));
      rb->SetVelocity(glm::vec3(0.0f));
    }
    for (const auto& c : colliders) {
      if (c) c->SetEnabled(true);
    }
    for (const auto& c : mainBody) {
      if (c) c->SetEnabled(false);
    }
    // A running animator would keep writing its pose over the limbs that physics now moves.
    if (animator) animator->SetEnabled(false);
  }
  isFirst = true;
}

void CharacterRagdoll::HideHat() {
  if (!hat) return;
  engine::SceneObject& object = hat->Owner();
  object.SetActive(!object.ActiveSelf());
}

}  // namespace flingblade
