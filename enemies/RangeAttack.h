#pragma once
// A thrower's sensing attack: while the player is in sight it faces them and starts the throw
// ("AttackRange" by the trigger "InRange"); at the release (isReady, set by the clip's release
// event through DetecRangeAttack or by AttackRange) it throws a copy of its held weapon at where
// the player was last seen. At most one copy per release.
//
// A copy's uniform scale is the held weapon's local x scale divided by kHeldScale: held weapons
// sit at that scale under a socket that scales them back up, so the copy, which has no parent,
// comes out the size it was in the hand.

#include "enemies/EnemyDetection.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

class RangeAttack : public EnemyDetection {
 public:
  static constexpr const char* kAttackState = "AttackRange";
  static constexpr float kHeldScale = 0.01f;
  static constexpr float kFacingRight = 90.0f;

  engine::Handle<engine::SceneObject> weapon;
  bool isReady = false;
  // The last throw's unsigned aiming angle from +x, 0..180 degrees, and its sign.
  float direc = 0.0f;
  int z = 1;
  bool isRotate = false;
  bool isCircle = false;

  void Start() override;
  void Attack() override;
  // The release: for a clip event on this object.
  void AttackRange();

 private:
  void FacePlayer();
};

}  // namespace flingblade
