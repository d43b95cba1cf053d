/*
 * Copies the held weapon's flight flags at start, then lets Attack() act by state: outside the
 * attack state it turns the body and sets the trigger, inside it waits for isReady and throws.
 * Clearing isReady after the attempt limits a release to a single copy.
 */
#include "enemies/RangeAttack.h"

#include "enemies/CharacterRagdoll.h"
#include "enemies/EnemyWeapon.h"
#include "enemies/RandomWeapon.h"
#include "enemies/ThrownCopy.h"
#include "platform/core/Log.h"

namespace flingblade {

void RangeAttack::Start() {
  // The held weapon's look, and with it its flight, was chosen when it was created.
  if (RandomWeapon* look = weapon ? weapon->GetComponent<RandomWeapon>() : nullptr) {
    isRotate = look->isRotate;
    isCircle = look->isCircle;
  }
}

void RangeAttack::FacePlayer() {
  if (!characterRagdoll) return;
  engine::Transform& owner = characterRagdoll->GetTransform();
  const float turn = owner.Position().x < Player().x ? kFacingRight : -kFacingRight;
  owner.SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void RangeAttack::Attack() {
  if (!InState(kAttackState)) {
    if (StopIfExited()) return;
    FacePlayer();
    if (anim) anim->SetTrigger("InRange");
    return;
  }
  if (!isReady) return;
  if (!weapon) {
    engine::Log::Error("RangeAttack on '{}' has no weapon to throw", Owner().Name());
    isReady = false;
    return;
  }
  const glm::vec3 from = GetTransform().Position();
  const ThrowAim aim = ThrownCopy::Aim(from, Player());
  direc = aim.direc;
  z = aim.z;
  const glm::vec2 planar(Player().x - from.x, Player().y - from.y);
  const float length = glm::length(planar);
  // Dividing by the planar length keeps the x and y part at length 1 whatever the depth: an offset
  // of (3, 4, 2) gives (0.6, 0.8, 0.4).
  const glm::vec3 direction = length > 0.0f ? (Player() - from) / length : glm::vec3(0.0f);
  const float scale = weapon->GetTransform().LocalScale().x / kHeldScale;
  if (EnemyWeapon* copy = ThrownCopy::Throw(*weapon, aim, isRotate, scale, direction)) {
    copy->isCircle = isCircle;
  }
  isReady = false;
}

// Outside the attack state Attack() returns before the throw without clearing isReady, so a later
// call can still use the release.
void RangeAttack::AttackRange() {
  isReady = true;
  Attack();
}

}  // namespace flingblade
