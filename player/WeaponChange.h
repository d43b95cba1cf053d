#pragma once
// Shows the equipped weapon on the level's weapon: its mesh, its resting turn, a convex collision
// shape rebuilt from the new mesh, its grip points and whether it spins when thrown; stores the
// index under "CurrentWeaponID". Put it on the weapon's own object (the one with the body).

#include <vector>

#include "flow/EquipmentLook.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshFilter.h"
#include "player/WeaponInfo.h"

namespace flingblade {

class WeaponChange : public engine::Component, public EquipmentLook {
 public:
  engine::Handle<engine::MeshFilter> weaponMesh;
  std::vector<WeaponInfo> weapons;  // by catalogue weapon index
  bool isRotate = false;
  // The hands' targets on the weapon (the Hand component's posLeft and posRight).
  engine::Handle<engine::SceneObject> gripLeft;
  engine::Handle<engine::SceneObject> gripRight;

  void Start() override;
  void ChangeWeapon(int id);
  void ShowEquipped(ItemType type, int id) override;
  // The index shown now (-1 before the first change).
  int CurrentWeapon() const { return currentWeapon_; }

 private:
  int currentWeapon_ = -1;
};

}  // namespace flingblade
