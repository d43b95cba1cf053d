#pragma once
// The boss of a boss level: an enemy body that takes several hits. Each hit but the last knocks
// it down into a ragdoll; three real seconds later (slow motion does not stretch the pause) it
// stands again, shielded, at the next of its spawn points and plays its appearing animation,
// and once that has finished (Vulnerable, called by a clip event) it can be hit again. The last
// hit kills it. It needs one hit more than it has spawn points, whatever the template says.
//
// isFirst means "down or not yet vulnerable again": while it is set the boss takes no hits and
// does not attack. A special boss has no ragdoll: every hit only plays its death animation, and
// getting up skips the restore of the limbs.

#include <vector>

#include <glm/glm.hpp>

#include "enemies/CharacterRagdoll.h"
#include "enemies/NextSpawnInfo.h"
#include "flow/BossHitCount.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"

namespace flingblade {

class EnemyDetection;

class Boss : public CharacterRagdoll, public BossHitCount {
 public:
  static constexpr float kGetUpPause = 3.0f;
  // The skeleton's turn as the body's model was built: the root lies -89.98 degrees about x and
  // its first child stands back up by 89.98 (not 90).
  static constexpr float kArmatureTurn = 89.98f;

  int hitTime = 1;
  // The index of the next spawn point.
  int time = 0;
  engine::Handle<EnemyDetection> enemyDetection;
  engine::Handle<engine::SceneObject> armature;
  std::vector<NextSpawnInfo> nextSpawnInfos;
  engine::Handle<engine::SceneObject> shield;
  // The root limb's local position as built, where getting up puts it back.
  glm::vec3 temp{0.0f};

  void Awake() override;

  bool IsBoss() const override { return true; }
  int HitTime() const override { return hitTime; }
  // Counts a hit (the caller then calls ActiveRagdoll): the last one sets isDead, the others
  // schedule the return.
  void GetHit() override;
  void Vulnerable();
  void UnactiveRagdoll();

 private:
  engine::Sequence NextAppear();
  engine::Rigidbody* MainBodyRigidbody() const;
};

}  // namespace flingblade
