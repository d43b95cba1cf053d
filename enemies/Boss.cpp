/*
 * Runs a boss's cycle of hits and returns. GetHit counts the hit and, unless it was the last,
 * starts NextAppear, which waits, moves the root to the next spot and has UnactiveRagdoll undo the
 * fall. The cycle closes only when Vulnerable clears isFirst, so a returned boss still ignores
 * hits until then. hitTime drops at the hit itself, while time rises after the return.
 */
#include "enemies/Boss.h"

#include "enemies/EnemyDetection.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace flingblade {

namespace {

glm::quat TurnAboutVertical(float degrees) {
  return engine::QuatFromEuler({0.0f, degrees, 0.0f});
}

}  // namespace

void Boss::Awake() {
  if (hat) hat->Owner().SetActive(isHat);
  // With two spawn points this gives 3: the first two hits bring the boss back at spots 0 and 1,
  // and the third finds hitTime at 1 and kills.
  hitTime = static_cast<int>(nextSpawnInfos.size()) + 1;
  if (!rbs.empty() && rbs[0]) temp = rbs[0]->GetTransform().LocalPosition();
}

engine::Rigidbody* Boss::MainBodyRigidbody() const {
  if (mainBody.empty() || !mainBody[0]) return nullptr;
  return mainBody[0]->Owner().GetComponent<engine::Rigidbody>();
}

void Boss::GetHit() {
  // The caller's ActiveRagdoll sets isFirst after a counted hit, so a second limb struck by the
  // same blow costs nothing more.
  if (isDead || isFirst) return;
  engine::Log::Info("boss '{}' is hit; {} to go", Owner().Name(), hitTime - 1);
  if (hitTime == 1) {
    isDead = true;
  } else {
    --hitTime;
    StartSequence(NextAppear());
  }
  if (enemyDetection) enemyDetection->SetEnabled(false);
}

engine::Sequence Boss::NextAppear() {
  co_await engine::WaitRealSeconds{kGetUpPause};
  if (engine::Rigidbody* body = MainBodyRigidbody()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetIsKinematic(true);
  }
  if (time >= static_cast<int>(nextSpawnInfos.size())) {
    // Only a hitTime changed from outside gets here: the boss has no spot left to come back to.
    engine::Log::Error("Boss '{}' has no spawn point {} to come back at", Owner().Name(), time);
    co_return;
  }
  // A copy, because the sequence suspends below and a reference would dangle if the list changed
  // meanwhile.
  const NextSpawnInfo spot = nextSpawnInfos[time];
  GetTransform().SetPosition({spot.nextPos.x, spot.nextPos.y, 0.0f});
  co_await engine::NextFrame{};
  if (enemyDetection) enemyDetection->SetEnabled(true);
  UnactiveRagdoll();
  GetTransform().SetRotation(TurnAboutVertical(spot.isRight ? -90.0f : 90.0f));
  ++time;
  co_await engine::NextFrame{};
}

void Boss::UnactiveRagdoll() {
  if (shield) shield->SetActive(true);
  if (!special) {
    for (const auto& c : mainBody) {
      if (c) c->SetEnabled(true);
    }
    for (const auto& rb : rbs) {
      if (!rb) continue;
      rb->SetIsKinematic(true);
      rb->SetAngularVelocity(glm::vec3(0.0f));
      rb->SetVelocity(glm::vec3(0.0f));
    }
    for (const auto& c : colliders) {
      if (c) c->SetEnabled(false);
    }
  }
  if (animator) {
    animator->Play("AttackRange", engine::Animator::kAllLayers, 0.0f);
    animator->SetEnabled(true);
  }
  if (armature) {
    // The two opposite turns cancel, leaving what hangs below the first child upright.
    armature->GetTransform().SetLocalEulerAngles({-kArmatureTurn, 0.0f, 0.0f});
    if (engine::Transform* first = armature->GetTransform().GetChild(0)) {
      first->SetLocalEulerAngles({kArmatureTurn, 0.0f, 0.0f});
    }
  }
  if (animator) animator->Play("Appear");
  // The fall carried the root limb away from the object; without this the boss would stand up
  // beside its spawn point.
  if (!rbs.empty() && rbs[0]) rbs[0]->GetTransform().SetLocalPosition(temp);
}

void Boss::Vulnerable() {
  if (!special) {
    if (engine::Rigidbody* body = MainBodyRigidbody()) body->SetIsKinematic(false);
  }
  if (shield) shield->SetActive(false);
  isFirst = false;
}

}  // namespace flingblade
