#include "enemies/EnemyRegistration.h"

#include "enemies/BodyPart.h"
#include "enemies/CharacterRagdoll.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAssets.h"
#include "enemies/EnemyDetection.h"
#include "enemies/EnemyWeaponMelee.h"
#include "enemies/MeleeAttack.h"
#include "enemies/Melle.h"
#include "platform/core/ComponentRegistry.h"

namespace flingblade {

namespace {

// The struck body's flags live in the weapon's interface, a base of the body.
constexpr bool CharacterRagdoll::*Flag(bool StrikeTarget::*flag) {
  return static_cast<bool CharacterRagdoll::*>(flag);
}

}  // namespace

void RegisterEnemyTypes() {
  auto& registry = engine::ComponentRegistry::Instance();
  if (registry.Find("CharacterRagdoll")) return;
  registry.Register<CharacterRagdoll>("CharacterRagdoll")
      .Field("isDead", Flag(&StrikeTarget::isDead))
      .Field("isAttack", &CharacterRagdoll::isAttack)
      .Field("weapon", &CharacterRagdoll::weapon)
      .Field("hat", &CharacterRagdoll::hat)
      .Field("mainBody", &CharacterRagdoll::mainBody)
      .Field("rbs", &CharacterRagdoll::rbs)
      .Field("colliders", &CharacterRagdoll::colliders)
      .Field("animator", &CharacterRagdoll::animator)
      .Field("isFirst", Flag(&StrikeTarget::isFirst))
      .Field("isHat", &CharacterRagdoll::isHat)
      .Field("special", Flag(&StrikeTarget::special))
      .Method("ActiveRagdoll", &CharacterRagdoll::ActiveRagdoll)
      .Method("HideHat", &CharacterRagdoll::HideHat);
  registry.Register<Enemy>("Enemy")
      .Inherits("CharacterRagdoll")
      .Field("isMove", &Enemy::isMove)
      .Field("detection", &Enemy::detection)
      .Field("posStart", &Enemy::posStart)
      .Field("posEnd", &Enemy::posEnd)
      .Field("speed", &Enemy::speed)
      .Field("isReach", &Enemy::isReach);
  registry.Register<BodyPart>("BodyPart")
      .Field("characterRagdoll", &BodyPart::characterRagdoll)
      .Method("Active", &BodyPart::Active);

  registry.Register<EnemyDetection>("EnemyDetection")
      .Field("IsInArea", &EnemyDetection::IsInArea)
      .Field("detectionTag", &EnemyDetection::detectionTag)
      .Field("anim", &EnemyDetection::anim)
      .Field("isExit", &EnemyDetection::isExit)
      .Field("characterRagdoll", &EnemyDetection::characterRagdoll);
  registry.Register<MeleeAttack>("MeleeAttack").Inherits("EnemyDetection");
  registry.Register<EnemyWeaponMelee>("EnemyWeaponMelee");
  registry.Register<Melle>("Melle")
      .Field("enemy", &Melle::enemy)
      .Field("meleeAttack", &Melle::meleeAttack);
}

void RegisterEnemyAssets() {
  EnemyAssets::Register();
}

}  // namespace flingblade
