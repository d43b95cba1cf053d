/*
 * Breaks a weapon into pieces and later pushes them apart. Cut records the position and gives
 * Shatter a source of random plane normals; OnDestroy centres its push on that recorded position,
 * so Cut has to come first.
 */
#include "player/BrealWeapon.h"

#include "audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/slicing/PlaneCutter.h"
#include "platform/slicing/SliceTarget.h"

namespace flingblade {

glm::vec3 BrealWeapon::RandomPos() const {
  return engine::PlaneCutter::RandomPoint(bound);
}

void BrealWeapon::Cut() {
  pos = GetTransform().Position();
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayWeaponBreakSound();
  auto* target = Owner().GetComponent<engine::SliceTarget>();
  if (!target) return;
  const engine::Handle<BrealWeapon> self(this);
  // The box is copied and the weapon held by handle, so normals can still be drawn once the weapon
  // is gone; only direc is then not updated.
  Shatter(*target, pos, cutTime, [self, box = bound]() {
    const glm::vec3 normal =
        engine::PlaneCutter::RandomPoint(box) - engine::PlaneCutter::RandomPoint(box);
    if (BrealWeapon* weapon = self.Get()) weapon->direc = normal;
    return normal;
  });
}

void BrealWeapon::OnDestroy() {
  for (const auto& collider : engine::Physics::OverlapSphere(pos, radius)) {
    if (!collider || !collider->Owner().CompareTag("EnemyWeapon") ||
        collider->Owner().Layer() != 8) {
      continue;
    }
    // The push goes to the Rigidbody on the collider's parent, so a collider without a parent is
    // passed over.
    engine::SceneObject* parent = collider->Owner().Parent();
    auto* body = parent ? parent->GetComponent<engine::Rigidbody>() : nullptr;
    if (body) body->AddExplosionForce(force, pos, radius, 0.0f, engine::ForceMode::Impulse);
  }
}

}  // namespace flingblade
