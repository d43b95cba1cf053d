#pragma once
// The item catalogue: the skins and weapons the shop offers, their pictures, lookups by ID, and
// the one path through which an item's unlock progress changes (on the record for the screens
// and in the saved progress record, so the two always agree).
//
// Order of start-up: the catalogue must be registered before the saved data loads, since loading
// sizes the progress lists from the picture lists and hands each item its stored progress. The
// scene's components wake in hierarchy order, which the scene's author may change; so instead of
// relying on it, DataController's Awake asks for AssetController::Instance(), and Instance() finds
// the catalogue in the scenes and registers it on the spot, whether or not its own Awake has run.
// Its Awake then finds the work done. A template's fields are all set before anything of it
// wakes, so the lists are complete by then.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flow/ShopItemData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"
#include "platform/render/Sprite.h"

namespace flingblade {

class AssetController : public engine::Component, public engine::SingleInstance<AssetController> {
 public:
  // The registered catalogue; with none registered, the first one in the scenes registers now.
  static AssetController* Instance();

  // Resource path of the catalogue file (assets/catalogue/Catalogue.json) that fills the four
  // authored lists at registration, unless the scene (or the copied original) already filled
  // the item lists: a copy must keep its records, not read the file afresh.
  std::string catalogue = "catalogue/Catalogue";

  std::vector<std::shared_ptr<engine::Sprite>> ListSkinSprites;  // sizes the saved skin progress
  std::vector<std::shared_ptr<engine::Sprite>> ListHeadsetSprites;
  std::vector<std::shared_ptr<ShopItemData>> ListSkinItemData;  // in ID order, as the shop shows
  std::vector<std::shared_ptr<ShopItemData>> ListHeadsetItemData;
  std::vector<std::shared_ptr<ShopItemData>> ListItemsToUnlock;  // items with a level limit
  std::map<int, std::shared_ptr<ShopItemData>> HeadsetItems;
  std::map<int, std::shared_ptr<ShopItemData>> SkinItems;

  void Awake() override;

  // Raise the progress of an item to current (never lower it); with saveData also in the saved
  // progress record, which is then saved. Unknown IDs are ignored.
  void UpdateSkinItemUC(int id, int current, bool saveData);
  void UpdateWeaponItemUC(int id, int current, bool saveData);

  // Unlock (saving), then select; the selection is stored with the next save.
  void UnlockSkin(int id);
  void UnlockWeapon(int id);
  void UnlockItem(const ShopItemData& item);

  // Edit the authored lists (item and picture together), as a catalogue editor does before the
  // catalogue registers; the lookup maps are built only at registration.
  void AddSkin();
  void AddWeapon();
  void RemoveSkin(int index);
  void RemoveWeapon(int index);

  // -1 when x goes first: unlocked items, then the lower level limit, then the lower target.
  // Never 0, so it is no strict weak order: do not hand it to std::sort.
  static int ShopItemComparer(const ShopItemData& x, const ShopItemData& y);

 private:
  struct Kind;
  static const Kind kSkins;
  static const Kind kWeapons;

  // The creation steps: register, read the catalogue file, build the lookups (once).
  void Register();
  void LoadCatalogue();
  void Index(const Kind& kind);
  void UpdateItemUC(const Kind& kind, int id, int current, bool saveData);
  void Unlock(const Kind& kind, int id);
  void Add(const Kind& kind);
  void Remove(const Kind& kind, int index);

  bool indexed_ = false;
};

}  // namespace flingblade
