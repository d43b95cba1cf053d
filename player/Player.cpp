/*
 * Gathers the ragdoll's colliders and joints at start, and offers helpers to stop its bodies,
 * change its look and find its root bone.
 */
#include "player/Player.h"

#include "platform/core/SceneObject.h"

namespace flingblade {

void Player::Start() {
  // Both lists are rebuilt from the hierarchy, so whatever they held before is lost and a second
  // run adds no duplicates. rbs is left alone: the template fills it.
  colliders.clear();
  for (engine::Collider* c : Owner().GetComponentsInChildren<engine::Collider>(true)) {
    colliders.emplace_back(c);
  }
  joints.clear();
  for (engine::ConfigurableJoint* j :
       Owner().GetComponentsInChildren<engine::ConfigurableJoint>(true)) {
    joints.emplace_back(j);
  }
}

void Player::ResetV() {
  for (const auto& rb : rbs) {
    if (!rb) continue;
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void Player::ChangeColor() {
  if (!skinnedMeshRenderer) return;
  skinnedMeshRenderer->material()->SetFloat("_EffectAmount", 1.0f);
}

engine::SceneObject* Player::RootBoneOf(engine::SceneObject& ragdollRoot) {
  engine::Transform* first = ragdollRoot.GetTransform().GetChild(0);
  engine::Transform* bone = first ? first->GetChild(0) : nullptr;
  return bone ? &bone->Owner() : nullptr;
}

}  // namespace flingblade
