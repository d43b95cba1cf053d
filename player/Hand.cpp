#include "player/Hand.h"

#include <glm/gtx/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "player/TouchController.h"

namespace flingblade {

void Hand::SetLayer(int layer) {
  for (auto* hand : {&leftHand, &rightHand}) {
    for (const auto& bone : *hand) {
      if (bone) bone->SetLayer(layer);
    }
  }
}

void Hand::SwingArmTowards(engine::SceneObject& bone, glm::vec3 grip) {
  engine::Transform* upperArm = bone.GetTransform().Parent();
  if (!upperArm) return;
  const glm::vec3 shoulder = upperArm->Position();
  const glm::vec3 toHand = bone.GetTransform().Position() - shoulder;
  const glm::vec3 toGrip = grip - shoulder;
  if (glm::length(toHand) < 1e-6f || glm::length(toGrip) < 1e-6f) return;
  const glm::quat swing = glm::rotation(glm::normalize(toHand), glm::normalize(toGrip));
  const glm::quat lowerArm = bone.GetTransform().Rotation();
  upperArm->SetRotation(swing * upperArm->Rotation());
  bone.GetTransform().SetRotation(swing * lowerArm);
}

void Hand::PlaceOnGrip(engine::SceneObject* bone, engine::SceneObject* grip, bool takingHold) {
  if (!bone || !grip) return;
  const glm::vec3 point = grip->GetTransform().Position();
  // A hand snapped alone onto a grip off its arm's line yanks the arm, and with it the whole
  // body off the floor: as the hold begins the arm turns about its shoulder towards the grip.
  if (takingHold) SwingArmTowards(*bone, point);
  bone->GetTransform().SetPosition(point);
  // A teleport keeps the velocity, and a hand held in place would gather the pull of its arm
  // into it step after step, until the arm dragged the body away from the weapon. The hand
  // that holds the grip moves as the grip does.
  auto* body = bone->GetComponent<engine::Rigidbody>();
  if (!body) return;
  const engine::Rigidbody* weapon = touchController->weapon.Get();
  body->SetVelocity(weapon ? weapon->GetPointVelocity(point) : glm::vec3(0.0f));
}

void Hand::Hold(int side, engine::SceneObject* bone, engine::SceneObject* grip, bool takingHold) {
  if (!bone || !grip) return;
  engine::Rigidbody* weapon = touchController->weapon.Get();
  const bool resting = weapon && weapon->IsKinematic();
  engine::ConfigurableJoint* joint = grips_[side].Get();
  if (joint && joint->Enabled()) {
    if (resting && joint->connectedBody == weapon) return;
    joint->SetEnabled(false);
  }
  PlaceOnGrip(bone, grip, takingHold);
  if (!resting) return;
  if (!joint) {
    joint = bone->AddComponent<engine::ConfigurableJoint>();
    joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Locked;
    grips_[side] = joint;
  }
  // Built at the next step from where the hand was just put: on the grip.
  joint->connectedBody = weapon;
  joint->SetEnabled(true);
}

void Hand::LetGo() {
  for (auto& joint : grips_) {
    if (joint) joint->SetEnabled(false);
  }
}

void Hand::FixedUpdate() {
  if (!touchController) {
    if (!warned_) engine::Log::Error("Hand on '{}' has no touchController set", Owner().Name());
    warned_ = true;
    return;
  }
  const bool holding = touchController->isHold || !touchController->isStart;
  const bool takingHold = holding && !wasHolding_;
  wasHolding_ = holding;
  if (holding) {
    if (isFirst) {
      SetLayer(kAimingLayer);
      isFirst = false;
    }
    if (!rightHand.empty()) Hold(0, rightHand[0].Get(), posRight.Get(), takingHold);
    if (!leftHand.empty()) Hold(1, leftHand[0].Get(), posLeft.Get(), takingHold);
  } else if (!isFirst) {
    LetGo();
    SetLayer(kBodyLayer);
  }
}

}  // namespace flingblade
