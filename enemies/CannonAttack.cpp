/*
 * Aims and fires a cannon. Attack refreshes ve, the line from barrel to player, which Aim and Fire
 * then both read, so neither may run before it. AttackRange records a release in isReady and runs
 * Attack at once; if Attack returns early, the request stays pending until a later pass reaches
 * Fire.
 */
#include "enemies/CannonAttack.h"

#include <algorithm>
#include <cmath>

#include "enemies/CannonBullet.h"
#include "enemies/CharacterRagdoll.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace flingblade {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Turns read back from the transform carry rounding; a grandparent set to 90 reads within this.
constexpr float kFacingTolerance = 1e-3f;

}  // namespace

void CannonAttack::Start() {
  engine::SceneObject* parent = Owner().Parent();
  engine::SceneObject* grandparent = parent ? parent->Parent() : nullptr;
  if (grandparent) {
    const float y = grandparent->GetTransform().EulerAngles().y;
    // A turn read back as 90.0005 still counts as right (1); a left turn gives -1 whether it reads
    // as -90 or 270.
    i = std::abs(y - kFacingRight) < kFacingTolerance ? 1 : -1;
  }
  if (!cannon) engine::Log::Error("CannonAttack on '{}' has no barrel (cannon)", Owner().Name());
  if (!bomb) engine::Log::Error("CannonAttack on '{}' has no ball (bomb)", Owner().Name());
}

float CannonAttack::UnsignedAngle(glm::vec2 a, glm::vec2 b) {
  const float lengths = glm::length(a) * glm::length(b);
  // Without this a zero vector would divide by zero, and without the clamp below rounding could
  // push the cosine past 1; either way the angle would be NaN.
  if (lengths < 1e-15f) return 0.0f;
  return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
}

float CannonAttack::TurnTowards(float current, float target, float smoothTime) {
  float delta = target - current;
  // Wraps the difference into 0..360, then takes the shorter way round. From 350 to 10, -340
  // becomes 20, and a share of 0.5 returns 360; from 10 to 350, 340 becomes -20 and returns 0. The
  // result itself is not wrapped.
  delta = std::clamp(delta - std::floor(delta / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return current + delta * std::clamp(smoothTime, 0.0f, 1.0f);
}

void CannonAttack::AttackRange() {
  isReady = true;
  Attack();
}

void CannonAttack::Attack() {
  if (!cannon) return;
  ve = glm::vec2(Player()) - glm::vec2(cannon->GetTransform().Position());
  if (!anim) return;
  // The owner is turned only outside the attack state, so it keeps its facing while that animation
  // plays.
  if (!InState("AttackRange")) {
    if (StopIfExited()) return;
    if (characterRagdoll) {
      engine::Transform& owner = characterRagdoll->GetTransform();
      const float facing = owner.Position().x < Player().x ? kFacingRight : -kFacingRight;
      owner.SetRotation(engine::QuatFromEuler({0.0f, facing, 0.0f}));
    }
    anim->SetTrigger("InRange");
  }
  if (!isBoss) Aim();
  if (isReady) Fire();
}

void CannonAttack::Aim() {
  // With i at 1 and ve at (3, 3), the angle between (-3, -3) and (1, 0) is 135, so the barrel
  // heads for 315.
  const float theta = UnsignedAngle(-ve, glm::vec2(static_cast<float>(i), 0.0f));
  engine::Transform& barrel = cannon->GetTransform();
  glm::vec3 euler = barrel.LocalEulerAngles();
  euler.z = TurnTowards(euler.z, theta + 180.0f, smoothTime);
  barrel.SetLocalEulerAngles(euler);
}

void CannonAttack::Fire() {
  // Cleared before the checks, so a request without a ball or muzzle is spent, not kept.
  isReady = false;
  if (!bomb || !posShot) return;
  const float length = glm::length(ve);
  // Unit length makes the push equal at every distance; a player right on the barrel gives zero
  // instead of NaN.
  const glm::vec2 direction = length > 1e-5f ? ve / length : glm::vec2(0.0f);
  bomb->direc = direction;
  engine::SceneObject* ball = engine::Instantiate(bomb->Owner());
  if (!ball) return;
  ball->GetTransform().SetPositionAndRotation(posShot->GetTransform().Position(),
                                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The template waits inactive in the cannon; its copies fly.
  ball->SetActive(true);
  if (auto* body = ball->GetComponent<engine::Rigidbody>()) {
    body->AddForce({force * direction.x, force * direction.y, 0.0f}, engine::ForceMode::Force);
    if (isCircle) body->AddTorque({0.0f, 0.0f, kSpinTorque}, engine::ForceMode::Force);
  }
}

}  // namespace flingblade
