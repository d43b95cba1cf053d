/*
 * Shows the equipped weapon and skin on a preview. Start loads both saved ids, falling back to 0,
 * and ShowEquipped sends a later choice through the same two methods, so saved and fresh ids get
 * the same checks.
 */
#include "player/ChangeWeaponUI.h"

#include "flow/PreferenceKeys.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "player/SkinCharacter.h"

namespace flingblade {

void ChangeWeaponUI::Start() {
  ChangeWeapon(engine::PreferenceStore::GetInt(PreferenceKeys::CurrentWeaponID, 0));
  ChangeSkin(engine::PreferenceStore::GetInt(PreferenceKeys::CurrentSkinID, 0));
}

void ChangeWeaponUI::PlayChangeEffect() {
  if (!particle) return;
  // Created under this transform so that it begins at the weapon, then handed to the parent below.
  engine::SceneObject* effect = engine::Instantiate(*particle, &GetTransform());
  if (!effect) return;
  weaponChangeEffect = engine::Handle<engine::SceneObject>(effect);
  // Left where it began: the weapon may move on while the effect plays out.
  effect->GetTransform().SetParent(GetTransform().Parent(), true);
}

void ChangeWeaponUI::ChangeWeapon(int id) {
  // Checked before the effect plays, so a refused id changes nothing on screen. With 3 weapons
  // listed, ids 0 to 2 pass if their entry has a mesh.
  if (id < 0 || id >= static_cast<int>(weapons.size()) || !weapons[id].mesh) {
    engine::Log::Error(
        "ChangeWeaponUI on '{}': no weapon {} (the template lists {}); the preview stays as it "
        "is",
        Owner().Name(), id, weapons.size());
    return;
  }
  // Must precede the move below, or the effect would start at the new weapon's offset.
  PlayChangeEffect();
  const WeaponChange& entry = weapons[id];
  if (engine::MeshFilter* filter = meshFilter.Get()) filter->mesh = entry.mesh;
  GetTransform().SetLocalPosition(entry.position);
  GetTransform().SetLocalRotation(entry.angle);
  // From its start, also when it is still showing the last change.
  if (engine::Animator* preview = animator.Get()) {
    preview->Play("Showing", engine::Animator::kAllLayers, 0.0f);
  }
}

void ChangeWeaponUI::ChangeSkin(int id) {
  SkinCharacter::ShowSkin(skinMesh.Get(), skinInfos, id,
                          "ChangeWeaponUI on '" + Owner().Name() + "'");
}

void ChangeWeaponUI::ShowEquipped(ItemType type, int id) {
  // Any type other than Weapon is treated as a skin.
  if (type == ItemType::Weapon) {
    ChangeWeapon(id);
  } else {
    ChangeSkin(id);
  }
}

}  // namespace flingblade
