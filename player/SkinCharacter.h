#pragma once
// Shows the equipped skin on the player's body (mesh and texture) and stores its index under
// "CurrentSkinID". The texture goes on the body's own material copy, so the shop preview and any
// other body that shares the material asset keep theirs.

#include <vector>

#include "flow/EquipmentLook.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/WeaponInfo.h"

namespace flingblade {

class SkinCharacter : public engine::Component, public EquipmentLook {
 public:
  engine::Handle<engine::SkinnedMeshRenderer> skinMesh;
  std::vector<SkinInfo> skinInfos;  // by catalogue skin index

  void Start() override;
  void ChangeSkin(int id);
  void ShowEquipped(ItemType type, int id) override;

  // Puts skin id on a body without storing it; false (logged) for an index with no entry.
  static bool ShowSkin(engine::SkinnedMeshRenderer* body, const std::vector<SkinInfo>& skins,
                       int id, const std::string& owner);
};

}  // namespace flingblade
