/*
 * Turns the isReady flag into one throw per release, aimed from the object's current position at a
 * fixed point.
 */
#include "enemies/AutoAttack.h"

#include "enemies/EnemyWeapon.h"
#include "enemies/ThrownCopy.h"
#include "platform/core/Log.h"

namespace flingblade {

void AutoAttack::Start() {
  z = direc.y < GetTransform().Position().y ? -1 : 1;
}

void AutoAttack::AttackRange() {
  isReady = true;
}

void AutoAttack::Update() {
  if (!isReady) return;
  // Cleared before the weapon check, so a missing weapon logs once per release, not every frame.
  isReady = false;
  if (!weapon) {
    engine::Log::Error("AutoAttack on '{}' has no weapon to throw", Owner().Name());
    return;
  }
  const glm::vec3 from = GetTransform().Position();
  const glm::vec3 target(direc, from.z);
  ThrowAim aim = ThrownCopy::Aim(from, target);
  aim.z = z;
  const glm::vec2 d = direc - glm::vec2(from);
  const float length = glm::length(d);
  // A target at the object's own position gives a zero direction instead of dividing by zero.
  const glm::vec3 direction = length > 0.0f ? glm::vec3(d / length, 0.0f) : glm::vec3(0.0f);
  ThrownCopy::Throw(*weapon, aim, isRotate, 1.0f, direction);
}

}  // namespace flingblade
