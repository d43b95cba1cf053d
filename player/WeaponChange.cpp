/*
 * Fits the weapon object to one entry of the list and then saves its index. Start applies the
 * saved index and equipping a weapon takes the same path through ChangeWeapon, where a refused
 * index changes nothing and is not saved.
 */
#include "player/WeaponChange.h"

#include "flow/PreferenceKeys.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/physics/MeshCollider.h"

namespace flingblade {

void WeaponChange::Start() {
  ChangeWeapon(engine::PreferenceStore::GetInt(PreferenceKeys::CurrentWeaponID, 0));
}

void WeaponChange::ChangeWeapon(int id) {
  if (id < 0 || id >= static_cast<int>(weapons.size()) || !weapons[id].weapon) {
    engine::Log::Error(
        "WeaponChange on '{}': no weapon {} (the template lists {}); the weapon "
        "stays as it is",
        Owner().Name(), id, weapons.size());
    return;
  }
  const WeaponInfo& info = weapons[id];
  // The old shape goes at the end of the frame; GetComponent no longer sees it from now on.
  if (auto* old = Owner().GetComponent<engine::MeshCollider>()) engine::Destroy(old);
  if (weaponMesh) weaponMesh->mesh = info.weapon;
  GetTransform().SetLocalRotation(info.angle);
  isRotate = info.isRotate;
  if (gripLeft) gripLeft->GetTransform().SetLocalPosition(info.gripLeft);
  if (gripRight) gripRight->GetTransform().SetLocalPosition(info.gripRight);
  // Takes the mesh from the entry, not from weaponMesh, so the collision shape follows the weapon
  // even when that handle is unset.
  auto* collider = Owner().AddComponent<engine::MeshCollider>();
  collider->SetMesh(info.weapon);
  collider->SetConvex(true);
  // Recorded after the fitting, so CurrentWeapon() keeps the former index when an entry is
  // refused.
  currentWeapon_ = id;
  engine::PreferenceStore::SetInt(PreferenceKeys::CurrentWeaponID, id);
}

void WeaponChange::ShowEquipped(ItemType type, int id) {
  if (type == ItemType::Weapon) ChangeWeapon(id);
}

}  // namespace flingblade
