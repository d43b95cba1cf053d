/*
 * Lists which fields and methods of the two saved-data components the registry knows by name. Each
 * string stands apart from the C++ member it is paired with, so renaming a member in code does not
 * require changing the name that data uses.
 */
#include "flow/SavedDataRegistration.h"

#include "flow/AssetController.h"
#include "flow/DataController.h"
#include "platform/core/ComponentRegistry.h"

namespace flingblade {

void RegisterSavedDataTypes() {
  // Bound by reference so that the entries go into the shared registry.
  auto& registry = engine::ComponentRegistry::Instance();
  // The records are not template fields: they come from the store, never from a scene.
  registry.Register<DataController>("DataController")
      .Field("dataName", &DataController::dataName)
      .Field("statsName", &DataController::statsName)
      .Method("SaveData", &DataController::SaveData)
      .Method("SaveStats", &DataController::SaveStats);
  // The skin and weapon operations are registered in pairs; an operation added for one kind needs
  // its own line here to be reachable by name.
  registry.Register<AssetController>("AssetController")
      .Field("catalogue", &AssetController::catalogue)
      .Field("ListSkinSprites", &AssetController::ListSkinSprites)
      .Field("ListHeadsetSprites", &AssetController::ListHeadsetSprites)
      .Field("ListSkinItemData", &AssetController::ListSkinItemData)
      .Field("ListHeadsetItemData", &AssetController::ListHeadsetItemData)
      .Method("AddSkin", &AssetController::AddSkin)
      .Method("AddWeapon", &AssetController::AddWeapon)
      .Method("UnlockSkin", &AssetController::UnlockSkin)
      .Method("UnlockWeapon", &AssetController::UnlockWeapon)
      .Method("RemoveSkin", &AssetController::RemoveSkin)
      .Method("RemoveWeapon", &AssetController::RemoveWeapon);
}

}  // namespace flingblade
