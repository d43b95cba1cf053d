/*
 * Start copies the extent and position of the weapon's 3D collider into a 2D box once, and the
 * collision callback then latches a flag that no line here clears.
 */
#include "player/CheckWeapon.h"

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics.h"

namespace flingblade {

void CheckWeapon::Start() {
  boxCheck = Owner().GetComponent<engine::BoxCollider2D>();
  wall = engine::Physics::LayerMask({"Wall"});
  engine::SceneObject* tagged = engine::FindWithTag("Weapon");
  // Without a tagged object the handle is null, and the check below ends the setup before the
  // bounds are read.
  weapon = tagged ? tagged->GetComponentInChildren<engine::Collider>() : nullptr;
  if (!boxCheck || !weapon) {
    engine::Log::Warning(
        "CheckWeapon on '{}' needs its own BoxCollider2D and an object tagged "
        "\"Weapon\" with a collider",
        Owner().Name());
    return;
  }
  const engine::Bounds bounds = weapon->GetBounds();
  // The conversion to vec2 drops the depth: only width and height reach the 2D box.
  boxCheck->SetSize(glm::vec2(bounds.Size()));
  GetTransform().SetPosition(weapon->GetTransform().Position());
}

void CheckWeapon::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* other = collision.Object();
  if (other && other->CompareTag("Ground")) isGround_ = true;
}

}  // namespace flingblade
