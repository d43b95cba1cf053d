#pragma once
// A close-range attacker's sensing: while the player is in sight it starts the "AttackMelee"
// state by the trigger "InRange". The blow itself lands through the weapon's contact
// (EnemyWeaponMelee).

#include "enemies/EnemyDetection.h"

namespace flingblade {

class MeleeAttack : public EnemyDetection {
 public:
  static constexpr const char* kAttackState = "AttackMelee";

  void Attack() override;
};

}  // namespace flingblade
