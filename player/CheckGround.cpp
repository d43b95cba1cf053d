#include "player/CheckGround.h"

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace flingblade {

namespace {

// The overlap along one axis: how much of the half extent the wall at the hit point covers.
float Overlap(float halfSize, glm::vec3 origin, const engine::RaycastHit& hit) {
  return halfSize - glm::length(glm::vec2(hit.point) - glm::vec2(origin));
}

}  // namespace

void CheckGround::Start() {
  weapon = engine::FindWithTag("Weapon");
  wall = engine::Physics::LayerMask({"Wall"});
  if (!boxCheck) boxCheck = Owner().GetComponent<engine::BoxCollider>();
}

glm::vec2 CheckGround::Distance() {
  if (!boxCheck) {
    engine::Log::Error(
        "CheckGround on '{}' has no box collider: the weapon is not pushed out "
        "of walls",
        Owner().Name());
    return glm::vec2(0.0f);
  }
  const glm::vec3 origin = GetTransform().Position();
  const glm::vec3 half = boxCheck->Size() * glm::abs(GetTransform().LossyScale()) * 0.5f;
  glm::vec2 result(0.0f);
  using engine::Physics;
  const auto ignore = engine::QueryTriggerInteraction::Ignore;
  // Right first, then left, so that a weapon wedged between two walls moves by the left one.
  if (Physics::Raycast(origin, {1, 0, 0}, half.x, wall, &hitRight, ignore)) {
    result.x = Overlap(half.x, origin, hitRight);
  }
  if (Physics::Raycast(origin, {-1, 0, 0}, half.x, wall, &hitLeft, ignore)) {
    result.x = -Overlap(half.x, origin, hitLeft);
  }
  if (Physics::Raycast(origin, {0, 1, 0}, half.y, wall, &hitUp, ignore)) {
    result.y = Overlap(half.y, origin, hitUp);
  }
  if (Physics::Raycast(origin, {0, -1, 0}, half.y, wall, &hitDown, ignore)) {
    result.y = -Overlap(half.y, origin, hitDown);
  }
  return result;
}

}  // namespace flingblade
