/*
 * Checks a skin index, dresses a body with that entry's mesh and texture, and saves the index only
 * when this worked, so a refused index leaves both the body and the stored choice as they were.
 * Start reapplies the saved index, and equipping a skin runs through the same ChangeSkin.
 */
#include "player/SkinCharacter.h"

#include "flow/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace flingblade {

bool SkinCharacter::ShowSkin(engine::SkinnedMeshRenderer* body, const std::vector<SkinInfo>& skins,
                             int id, const std::string& owner) {
  // The range is tested before skins[id] is touched: with 3 entries, id 3 is refused without
  // reading past the end. An entry without a mesh counts as absent.
  if (id < 0 || id >= static_cast<int>(skins.size()) || !skins[id].mesh) {
    engine::Log::Error("{}: no skin {} (the template lists {}); the body stays as it is", owner, id,
                       skins.size());
    return false;
  }
  if (!body) {
    engine::Log::Error("{}: no body renderer (skinMesh) to show skin {} on", owner, id);
    return false;
  }
  body->material()->mainTexture = skins[id].texture;
  body->sharedMesh = skins[id].mesh;
  return true;
}

void SkinCharacter::Start() {
  ChangeSkin(engine::PreferenceStore::GetInt(PreferenceKeys::CurrentSkinID, 0));
}

void SkinCharacter::ChangeSkin(int id) {
  if (!ShowSkin(skinMesh.Get(), skinInfos, id, "SkinCharacter on '" + Owner().Name() + "'")) {
    return;
  }
  engine::PreferenceStore::SetInt(PreferenceKeys::CurrentSkinID, id);
}

void SkinCharacter::ShowEquipped(ItemType type, int id) {
  if (type == ItemType::Skin) ChangeSkin(id);
}

}  // namespace flingblade
