#pragma once
// An enemy's jointed body: animated while it lives, a free ragdoll once struck down. It holds the
// limbs, colliders, hat, held weapon and state machine, and the flags the weapon, the sensing and
// the attacks read. It never decides its own death: the killer sets isDead, then calls
// ActiveRagdoll, and tells the referee itself.
//
// Template conventions the rest of the game relies on: the limb colliders lie on layer 9; the
// root of an ordinary enemy is tagged "Enemy", a boss's "Boss"; the root's second child holds the
// sliceable body mesh; rbs[0] is the root limb.
//
// For a subclass (Enemy, Boss): call CharacterRagdoll::Start from your Start if you override it;
// a boss answers IsBoss() true and implements GetHit(), setting isDead on its last hit, and may
// clear isFirst when it gets up again. Everything else reads the flags as they are.

#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/StrikeTarget.h"

namespace flingblade {

class CharacterRagdoll : public engine::Component, public StrikeTarget {
 public:
  static constexpr glm::vec4 kDeadColour{0.5f, 0.5f, 0.5f, 1.0f};

  // isDead, isFirst and special come from StrikeTarget.
  bool isAttack = false;
  engine::Handle<engine::Rigidbody> weapon;
  engine::Handle<engine::Rigidbody> hat;
  std::vector<engine::Handle<engine::Collider>> mainBody;
  std::vector<engine::Handle<engine::Rigidbody>> rbs;
  std::vector<engine::Handle<engine::Collider>> colliders;
  engine::Handle<engine::Animator> animator;
  bool isHat = false;

  void ActiveRagdoll() override;
  // Shows the hat if hidden, hides it if shown; for clip events and scene wiring.
  void HideHat();

  // The body a limb collider belongs to: on its object or the nearest ancestor that has one.
  static CharacterRagdoll* Of(engine::SceneObject& limb);

 private:
  void TurnGray();
};

}  // namespace flingblade
