/*
 * Describes the hazards to the component registry under string names, with the fields and methods
 * to be reached by name, and adds their code-made assets through a separate call. Boss and
 * CannonAttack build on CharacterRagdoll and EnemyDetection, whose entries are made by
 * RegisterEnemyTypes and not here. RangeAttack and AutoAttack are registered there as well,
 * although this code includes their headers.
 */
#include "enemies/HazardRegistration.h"

#include "enemies/AutoAttack.h"
#include "enemies/AutoDisappear.h"
#include "enemies/Bomb.h"
#include "enemies/BombBullet.h"
#include "enemies/Boss.h"
#include "enemies/CannonAttack.h"
#include "enemies/CannonBullet.h"
#include "enemies/DetecRangeAttack.h"
#include "enemies/HazardAssets.h"
#include "enemies/MovingObject.h"
#include "enemies/RandomAnimation.h"
#include "enemies/RangeAttack.h"
#include "enemies/Saw.h"
#include "enemies/Shield.h"
#include "platform/core/ComponentRegistry.h"

namespace flingblade {

void RegisterHazardTypes() {
  auto& registry = engine::ComponentRegistry::Instance();
  // Bomb is the first type registered below, so its presence stands for the whole list and a
  // repeated call ends here.
  if (registry.Find("Bomb")) return;
  registry.Register<Bomb>("Bomb")
      .Field("par", &Bomb::par)
      .Field("spark", &Bomb::spark)
      .Field("radius", &Bomb::radius)
      .Field("isMove", &Bomb::isMove)
      .Field("status", &Bomb::status)
      .Field("speed", &Bomb::speed)
      .Field("force", &Bomb::force)
      .Field("startPos", &Bomb::startPos)
      .Field("endPos", &Bomb::endPos)
      .Field("mesh", &Bomb::mesh)
      .Field("wave", &Bomb::wave);
  // Registered by name alone, with no fields for a template to set.
  registry.Register<BombBullet>("BombBullet");

  // Adds the boss's own fields to those of CharacterRagdoll. That entry also lists the methods
  // ActiveRagdoll and HideHat; UnactiveRagdoll is listed here.
  registry.Register<Boss>("Boss")
      .Inherits("CharacterRagdoll")
      .Field("hitTime", &Boss::hitTime)
      .Field("enemyDetection", &Boss::enemyDetection)
      .Field("armature", &Boss::armature)
      .Field("nextSpawnInfos", &Boss::nextSpawnInfos)
      .Field("shield", &Boss::shield)
      .Method("Vulnerable", &Boss::Vulnerable)
      .Method("UnactiveRagdoll", &Boss::UnactiveRagdoll);
  registry.Register<Shield>("Shield");

  // The sensing fields, such as detectionTag and anim, come with the base. AttackRange is
  // registered anew for this class because EnemyDetection has no such method.
  registry.Register<CannonAttack>("CannonAttack")
      .Inherits("EnemyDetection")
      .Field("cannon", &CannonAttack::cannon)
      .Field("posShot", &CannonAttack::posShot)
      .Field("smoothTime", &CannonAttack::smoothTime)
      .Field("force", &CannonAttack::force)
      .Field("bomb", &CannonAttack::bomb)
      .Field("isBoss", &CannonAttack::isBoss)
      .Field("isCircle", &CannonAttack::isCircle)
      .Method("AttackRange", &CannonAttack::AttackRange);
  // Names no base: it is registered as a component of its own, with fields for the attackers and
  // the boss.
  registry.Register<DetecRangeAttack>("DetecRangeAttack")
      .Field("rangeAttack", &DetecRangeAttack::rangeAttack)
      .Field("autoAttack", &DetecRangeAttack::autoAttack)
      .Field("boss", &DetecRangeAttack::boss)
      .Field("cannonAttack", &DetecRangeAttack::cannonAttack)
      .Method("TriggerAttack", &DetecRangeAttack::TriggerAttack);
  registry.Register<CannonBullet>("CannonBullet")
      .Field("direc", &CannonBullet::direc)
      .Field("speed", &CannonBullet::speed)
      .Field("par", &CannonBullet::par)
      .Field("radius", &CannonBullet::radius)
      .Field("mesh", &CannonBullet::mesh);

  registry.Register<Saw>("Saw")
      .Field("isOneSide", &Saw::isOneSide)
      .Field("waitTime", &Saw::waitTime)
      .Field("speed", &Saw::speed)
      .Field("angularV", &Saw::angularV)
      .Field("pos1", &Saw::pos1)
      .Field("pos2", &Saw::pos2);
  // direction and rb are not listed because Start works them out, the first from pos1 and pos2.
  registry.Register<MovingObject>("MovingObject")
      .Field("pos1", &MovingObject::pos1)
      .Field("pos2", &MovingObject::pos2)
      .Field("isMove", &MovingObject::isMove)
      .Field("force", &MovingObject::force);
  registry.Register<AutoDisappear>("AutoDisappear").Field("delay", &AutoDisappear::delay);
  registry.Register<RandomAnimation>("RandomAnimation")
      .Field("animationClips", &RandomAnimation::animationClips)
      .Method("ChangeAnim", &RandomAnimation::ChangeAnim);
}

void RegisterHazardAssets() {
  // Has no guard like the one for the types: each call builds the meshes and the texture again and
  // adds them, as a new engine needs.
  HazardAssets::Register();
}

}  // namespace flingblade
