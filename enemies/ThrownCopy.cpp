/*
 * Splits a throw into its aim and the copy that flies it: Aim() gives an unsigned angle with a
 * separate sign, and Throw() joins the two into one turn about z. Throw() uses direction for the
 * flight only, so the caller must pass one that matches the aim.
 */
#include "enemies/ThrownCopy.h"

#include <cmath>

#include "enemies/EnemyWeapon.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/physics/Rigidbody.h"

namespace flingblade {

ThrowAim ThrownCopy::Aim(glm::vec3 from, glm::vec3 target) {
  const glm::vec2 d(target.x - from.x, target.y - from.y);
  const float length = glm::length(d);
  // The zero-length case avoids a division by zero, and the clamp keeps rounding from taking acos
  // out of its domain.
  ThrowAim aim;
  // The angle to the unit vector (1, 0): the dot product over the length of d alone.
  aim.direc = length < 1e-15f ? 0.0f : std::acos(glm::clamp(d.x / length, -1.0f, 1.0f)) * 57.29578f;
  aim.z = target.y < from.y ? -1 : 1;
  return aim;
}

EnemyWeapon* ThrownCopy::Throw(const engine::SceneObject& held, ThrowAim aim, bool isRotate,
                               float scale, glm::vec3 direction) {
  engine::SceneObject* copy = engine::Instantiate(held);
  if (!copy) {
    engine::Log::Error("the held weapon '{}' could not be copied for a throw", held.Name());
    return nullptr;
  }
  engine::Transform& t = copy->GetTransform();
  t.SetPositionAndRotation(held.GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The 90 degrees come off because local y, not x, leads: a throw straight up (90, 1) turns by 0,
  // one to the right (0, 1) by -90, one straight down (90, -1) by -180.
  const float turn = aim.direc * static_cast<float>(aim.z) - 90.0f;
  t.SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 0.0f, 1.0f)));
  // Reads back the z angle just set, so it must follow the turn.
  if (isRotate) t.SetEulerAngles({180.0f, -180.0f, t.EulerAngles().z});
  auto* body = copy->GetComponent<engine::Rigidbody>();
  if (body) body->SetFreezeRotation(true);
  t.SetLocalScale(glm::vec3(scale));
  if (body) body->SetAngularVelocity(glm::vec3(0.0f));
  auto* flight = copy->AddComponent<EnemyWeapon>();
  flight->direction = direction;
  const glm::vec3 from = t.Position();
  engine::Trace::Write("enemy_throw", {{"from", {from.x, from.y, from.z}},
                                       {"direction", {direction.x, direction.y, direction.z}},
                                       {"turn", turn}});
  return flight;
}

}  // namespace flingblade
