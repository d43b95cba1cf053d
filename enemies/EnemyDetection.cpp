/*
 * Turns trigger contacts into the state that Update reads. Entering in sight sets IsInArea and
 * looks up the player, staying refreshes the remembered position, and leaving raises isExit.
 * Update then weighs that state against the owner's flags before calling the subclass's Attack.
 */
#include "enemies/EnemyDetection.h"

#include "enemies/CharacterRagdoll.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "player/Player.h"

namespace flingblade {

float EnemyDetection::SightRange(glm::vec3 from, glm::vec3 target) const {
  const auto* volume = Owner().GetComponent<engine::Collider>();
  if (!volume) return engine::Physics::kInfinity;
  // The volume's farthest corner, and as far again as the player: whatever lies beyond cannot
  // be the player the volume sensed, and a ray to the end of the level walks all of it.
  const engine::Bounds bounds = volume->GetBounds();
  // Per axis, the larger distance to the two faces: from x = 2 in a box spanning 0 to 10 it is
  // max(2, 8) = 8. The length of the three together reaches the farthest corner.
  const glm::vec3 reach = glm::max(glm::abs(from - bounds.Min()), glm::abs(bounds.Max() - from));
  return glm::length(reach) + glm::distance(from, target);
}

bool EnemyDetection::InSight(glm::vec3 target) const {
  const glm::vec3 from = GetTransform().Position();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, target - from, SightRange(from, target),
                                engine::Physics::DefaultRaycastLayers, &hit)) {
    // A ray that meets nothing counts as not seen.
    return false;
  }
  return hit.collider && hit.collider->Owner().Layer() != kSightBlockingLayer;
}

bool EnemyDetection::Sees(engine::Collider& other) const {
  if (characterRagdoll && characterRagdoll->isDead) return false;
  if (!other.Owner().CompareTag(detectionTag)) return false;
  return InSight(other.GetTransform().Position());
}

void EnemyDetection::OnTriggerEnter(engine::Collider& other) {
  if (!Sees(other)) return;
  IsInArea = true;
  player_ = other.GetTransform().Position();
  if (!pl) pl = other.Owner().GetComponentInParent<::flingblade::Player>();
  isExit = false;
}

void EnemyDetection::OnTriggerStay(engine::Collider& other) {
  // A sighting here moves the remembered position but leaves IsInArea alone, which is set on
  // entry.
  if (Sees(other)) player_ = other.GetTransform().Position();
}

void EnemyDetection::OnTriggerExit(engine::Collider& other) {
  // Leaving asks for the tag alone, so a player who slips out behind a wall still counts as gone.
  if (!other.Owner().CompareTag(detectionTag)) return;
  IsInArea = false;
  isExit = true;
}

void EnemyDetection::Update() {
  if (!pl || pl->isDead) return;
  if (!characterRagdoll) return;
  const CharacterRagdoll& owner = *characterRagdoll;
  if (!owner.isDead && owner.isAttack && IsInArea && !owner.isFirst) Attack();
}

bool EnemyDetection::InState(const std::string& state) const {
  return anim && anim->GetCurrentStateName(0) == state;
}

bool EnemyDetection::StopIfExited() {
  if (!isExit) return false;
  IsInArea = false;
  return true;
}

}  // namespace flingblade
