/*
 * Describes the enemy components to the engine's registry: each type gets a string name, and its
 * chained calls attach the fields and methods to be known by name. Derived types name their base
 * through Inherits instead of repeating its fields. Handles that the components look up for
 * themselves at run time are left out of the lists. Assets are added by a separate call, which has
 * no guard against repetition here.
 */
#include "enemies/EnemyRegistration.h"

#include "enemies/AutoAttack.h"
#include "enemies/BodyPart.h"
#include "enemies/CharacterRagdoll.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAssets.h"
#include "enemies/EnemyDetection.h"
#include "enemies/EnemyWeapon.h"
#include "enemies/EnemyWeaponMelee.h"
#include "enemies/MeleeAttack.h"
#include "enemies/Melle.h"
#include "enemies/RandomWeapon.h"
#include "enemies/RangeAttack.h"
#include "platform/core/ComponentRegistry.h"

namespace flingblade {

namespace {

// The struck body's flags live in the weapon's interface, a base of the body.
constexpr bool CharacterRagdoll::*Flag(bool StrikeTarget::*flag) {
  // A pointer to a member named through CharacterRagdoll but declared in StrikeTarget has the type
  // bool StrikeTarget::*. The cast gives it the derived class's type, so that it matches the type
  // being registered.
  return static_cast<bool CharacterRagdoll::*>(flag);
}

}  // namespace

void RegisterEnemyTypes() {
  auto& registry = engine::ComponentRegistry::Instance();
  // This one name stands for the whole list: it is registered first below, so finding it means an
  // earlier call has been here. A type added to this function needs no check of its own.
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
  // Lists what Enemy adds; isDead, weapon and the other body fields come from the CharacterRagdoll
  // entry above.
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

  // EnemyDetection is abstract, since Attack is pure virtual; its entry carries the fields its
  // subclasses share. The player handle pl is not listed because OnTriggerEnter fills it.
  registry.Register<EnemyDetection>("EnemyDetection")
      .Field("IsInArea", &EnemyDetection::IsInArea)
      .Field("detectionTag", &EnemyDetection::detectionTag)
      .Field("anim", &EnemyDetection::anim)
      .Field("isExit", &EnemyDetection::isExit)
      .Field("characterRagdoll", &EnemyDetection::characterRagdoll);
  registry.Register<MeleeAttack>("MeleeAttack").Inherits("EnemyDetection");
  // No fields to list: Start finds both handles of this component.
  registry.Register<EnemyWeaponMelee>("EnemyWeaponMelee");
  registry.Register<Melle>("Melle")
      .Field("enemy", &Melle::enemy)
      .Field("meleeAttack", &Melle::meleeAttack);

  // Takes the sensing fields from EnemyDetection. AutoAttack below lists similar fields but names
  // no base, so it gets none of the sensing ones.
  registry.Register<RangeAttack>("RangeAttack")
      .Inherits("EnemyDetection")
      .Field("weapon", &RangeAttack::weapon)
      .Field("isReady", &RangeAttack::isReady)
      .Field("direc", &RangeAttack::direc)
      .Field("z", &RangeAttack::z)
      .Field("isRotate", &RangeAttack::isRotate)
      .Field("isCircle", &RangeAttack::isCircle)
      .Method("AttackRange", &RangeAttack::AttackRange);
  registry.Register<AutoAttack>("AutoAttack")
      .Field("weapon", &AutoAttack::weapon)
      .Field("isReady", &AutoAttack::isReady)
      .Field("direc", &AutoAttack::direc)
      .Field("z", &AutoAttack::z)
      .Field("isRotate", &AutoAttack::isRotate)
      .Method("AttackRange", &AutoAttack::AttackRange);
  // The body, collider, game control and breaking component are absent because Start fetches them.
  registry.Register<EnemyWeapon>("EnemyWeapon")
      .Field("direction", &EnemyWeapon::direction)
      .Field("isCircle", &EnemyWeapon::isCircle)
      .Field("speed", &EnemyWeapon::speed);
  registry.Register<RandomWeapon>("RandomWeapon")
      .Field("isNotRandom", &RandomWeapon::isNotRandom)
      .Field("id", &RandomWeapon::id)
      .Field("weapons", &RandomWeapon::weapons)
      .Field("isRotate", &RandomWeapon::isRotate)
      .Field("isCircle", &RandomWeapon::isCircle)
      .Field("i", &RandomWeapon::i);
}

void RegisterEnemyAssets() {
  EnemyAssets::Register();
}

}  // namespace flingblade
