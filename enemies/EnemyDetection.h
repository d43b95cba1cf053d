#pragma once
// An enemy's sensing: a trigger volume on this object that notices the player's colliders (those
// tagged detectionTag) when a ray from here reaches them before any sight-blocking geometry
// (layer 7), remembers where the player was last seen, and calls Attack() every frame while its
// owner may attack and the player is in sight.
//
// For a subclass (melee, range, cannon): implement Attack(). It runs every frame while the
// player is in sight, so guard it by the owner's attack state; the usual shape is
//   if (InState("AttackMelee")) return;   // the attack is already playing
//   if (StopIfExited()) return;           // the player has left: stand down
//   ...turn to face Player() if the attack aims..., then anim->SetTrigger("InRange");
// Keep the volume's object on the "Ignore Raycast" layer, so that sight rays pass through it.

#include <string>

#include <glm/glm.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionListener.h"

namespace flingblade {

class CharacterRagdoll;
class Player;

class EnemyDetection : public engine::Component, public engine::CollisionListener {
 public:
  static constexpr int kSightBlockingLayer = 7;

  // The player entered the volume in sight and has not left it since.
  bool IsInArea = false;
  std::string detectionTag = "Player";
  engine::Handle<engine::Animator> anim;
  bool isExit = false;
  engine::Handle<CharacterRagdoll> characterRagdoll;
  engine::Handle<::flingblade::Player> pl;

  // Where the player's collider was when last seen inside the volume.
  glm::vec3 Player() const { return player_; }

  virtual void Attack() = 0;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // A ray from this object towards target reaches something before any layer-7 geometry.
  bool InSight(glm::vec3 target) const;

 protected:
  // Layer 0 of anim plays the state of that name.
  bool InState(const std::string& state) const;
  // The player has left: clears IsInArea and answers true.
  bool StopIfExited();

 private:
  // The owner is alive, the collider is the player's and in sight.
  bool Sees(engine::Collider& other) const;
  // How far the sight ray from `from` towards `target` needs to look.
  float SightRange(glm::vec3 from, glm::vec3 target) const;
  glm::vec3 player_{0.0f};
};

}  // namespace flingblade
