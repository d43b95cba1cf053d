#pragma once
// The player's ragdoll, on its root object. It owns nothing: the bodies, colliders and joints
// are the template's, and enemy attacks only read and set isDead before reporting a loss.
//
// The root's first child's first child is the root bone (the pelvis): the aim control moves it
// onto the weapon, which carries every other bone with it, since the bones are nested.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace flingblade {

class Balance;
class Hand;

class Player : public engine::Component {
 public:
  bool isDead = false;
  // Element 0 takes the launch recoil: give it the pelvis, whose push moves the whole body.
  std::vector<engine::Handle<engine::Rigidbody>> rbs;
  std::vector<engine::Handle<engine::Collider>> colliders;
  engine::Handle<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  engine::Handle<Balance> balance;
  engine::Handle<Hand> hand;
  std::vector<engine::Handle<engine::ConfigurableJoint>> joints;

  void Start() override;

  // Stops every body at once; kinematic flags and positions stay as they are.
  void ResetV();
  // The lost player's look, on the renderer's own material so no other body changes.
  void ChangeColor();

  // The body's root bone, or nullptr when the template lacks the two levels below the root.
  static engine::SceneObject* RootBoneOf(engine::SceneObject& ragdollRoot);
};

}  // namespace flingblade
