#pragma once
// The shop's preview of the character holding the weapon: shows the skin and weapon the player
// looks at, with a change effect and the "Showing" animation for a new weapon. It stores nothing:
// the level's weapon and the player's body keep the equipped indices.
//
// Put it on the preview's weapon object: a weapon entry places that object in the hand.

#include <memory>
#include <vector>

#include "flow/EquipmentLook.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/WeaponInfo.h"

namespace flingblade {

class ChangeWeaponUI : public engine::Component, public EquipmentLook {
 public:
  using WeaponChange = PreviewWeaponInfo;

  engine::Handle<engine::SkinnedMeshRenderer> skinMesh;
  engine::Handle<engine::MeshFilter> meshFilter;
  std::vector<WeaponChange> weapons;  // by catalogue weapon index
  engine::Handle<engine::Animator> animator;
  std::shared_ptr<engine::Template> particle;
  std::vector<SkinInfo> skinInfos;                         // by catalogue skin index
  engine::Handle<engine::SceneObject> weaponChangeEffect;  // the latest change effect

  void Start() override;
  void ChangeWeapon(int id);
  void ChangeSkin(int id);
  void ShowEquipped(ItemType type, int id) override;

 private:
  void PlayChangeEffect();
};

}  // namespace flingblade
