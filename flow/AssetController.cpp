/*
 * Keeps two parallel catalogues, skins and weapons, behind one set of routines: the public methods
 * pick a Kind, and its member pointers lead the shared code to the right lists, map and saved
 * fields. Registration fills the lists from the file if needed and then builds the maps, on which
 * progress changes and unlocks depend for finding an item. A progress change goes to the shared
 * item record first and, when asked, on to DataController's saved data. The editing methods work
 * on the lists alone and leave the maps as they are.
 */
#include "flow/AssetController.h"

#include <fstream>
#include <iterator>

#include "flow/DataController.h"
#include "flow/GameData.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace flingblade {

// What differs between skins and weapons: which lists, map and saved members are theirs.
struct AssetController::Kind {
  const char* name;
  ItemType type;
  std::vector<std::shared_ptr<ShopItemData>> AssetController::*items;
  std::vector<std::shared_ptr<engine::Sprite>> AssetController::*sprites;
  std::map<int, std::shared_ptr<ShopItemData>> AssetController::*byId;
  // This and the next point into GameData and are applied to DataController's Data, while the
  // three above are applied to the catalogue itself.
  std::vector<int> GameData::*progress;
  int GameData::*selected;
};

const AssetController::Kind AssetController::kSkins{"skin",
                                                    ItemType::Skin,
                                                    &AssetController::ListSkinItemData,
                                                    &AssetController::ListSkinSprites,
                                                    &AssetController::SkinItems,
                                                    &GameData::SkinUnlockProgress,
                                                    &GameData::SkinID};

const AssetController::Kind AssetController::kWeapons{"weapon",
                                                      ItemType::Weapon,
                                                      &AssetController::ListHeadsetItemData,
                                                      &AssetController::ListHeadsetSprites,
                                                      &AssetController::HeadsetItems,
                                                      &GameData::HeadsetUnlockProgress,
                                                      &GameData::HeadsetID};

AssetController* AssetController::Instance() {
  if (AssetController* registered = SingleInstance::Instance()) return registered;
  AssetController* found =
      engine::Engine::Exists() ? engine::FindObjectOfType<AssetController>() : nullptr;
  if (found) found->Register();
  return found;
}

void AssetController::Awake() {
  Register();
}

void AssetController::Register() {
  // The instance is set on each call, but the work below runs once, so Awake() after an early
  // Instance() does not index again.
  SetInstance(this);
  if (indexed_) return;
  // Set before loading, so a file that fails to load is not tried again by a later call.
  indexed_ = true;
  // One filled item list is enough to keep the file unread; filled picture lists alone are not,
  // and a successful load then replaces them.
  if (!catalogue.empty() && ListSkinItemData.empty() && ListHeadsetItemData.empty()) {
    LoadCatalogue();
  }
  Index(kSkins);
  Index(kWeapons);
}

void AssetController::LoadCatalogue() {
  const std::string file = engine::Resources::FilePath(catalogue, ".json");
  std::ifstream in(file);
  if (file.empty() || !in) {
    engine::Log::Error("Item catalogue '{}' not found (looked for {}); the shop will be empty",
                       catalogue, file.empty() ? "a path inside the assets folder" : file);
    return;
  }
  // With exceptions off, malformed text gives a discarded value, which is no object and so fails
  // the check below like any wrong root.
  const engine::Json root = engine::Json::parse(in, nullptr, /*allow_exceptions=*/false);
  engine::FieldReader reader(file);
  if (!root.is_object()) {
    reader.Fail("expected a JSON object with the catalogue's lists");
  } else {
    for (const auto& [name, value] : root.items()) {
      if (name != "ListSkinSprites" && name != "ListHeadsetSprites" && name != "ListSkinItemData" &&
          name != "ListHeadsetItemData") {
        // A misspelt list name would otherwise pass as a missing list, which is allowed and stays
        // empty.
        reader.Fail("unknown member '" + name + "'");
      }
    }
  }
  // Read into copies so that a broken file leaves nothing half-read.
  decltype(ListSkinSprites) skinSprites;
  decltype(ListHeadsetSprites) weaponSprites;
  decltype(ListSkinItemData) skins;
  decltype(ListHeadsetItemData) weapons;
  // After a failure the remaining lists are skipped. decay_t strips the reference from the deduced
  // type, since FieldTraits is looked up by the plain list type.
  auto read = [&](const char* name, auto& list) {
    if (reader.Failed() || !root.contains(name)) return;
    reader.PushPath(name);
    engine::FieldTraits<std::decay_t<decltype(list)>>::Read(root[name], list, reader);
    reader.PopPath();
  };
  read("ListSkinSprites", skinSprites);
  read("ListHeadsetSprites", weaponSprites);
  read("ListSkinItemData", skins);
  read("ListHeadsetItemData", weapons);
  if (reader.Failed()) {
    engine::Log::Error("Item catalogue not loaded: {}", reader.Error());
    return;
  }
  ListSkinSprites = std::move(skinSprites);
  ListHeadsetSprites = std::move(weaponSprites);
  ListSkinItemData = std::move(skins);
  ListHeadsetItemData = std::move(weapons);
}

void AssetController::Index(const Kind& kind) {
  const auto& items = this->*kind.items;
  auto& byId = this->*kind.byId;
  byId.clear();
  for (size_t index = 0; index < items.size(); ++index) {
    const std::shared_ptr<ShopItemData>& item = items[index];
    // A null entry is skipped but still takes up its index and counts in the picture check below.
    if (!item) continue;
    // The saved progress lists are indexed by ID: an ID off its place mixes up two items'
    // progress, so say so loudly, but keep the item reachable by the ID it has.
    if (item->ID != static_cast<int>(index)) {
      engine::Log::Error("Catalogue {} at index {} has ID {}; IDs must be 0, 1, 2, ... in order",
                         kind.name, index, item->ID);
    }
    if (item->Type != kind.type) {
      engine::Log::Error("Catalogue {} {} is listed with the {}s but typed otherwise", kind.name,
                         item->ID, kind.name);
    }
    if (item->LevelLimit != 0) ListItemsToUnlock.push_back(item);
    // emplace leaves an existing entry alone, so the first item with an ID keeps it.
    if (!byId.emplace(item->ID, item).second) {
      engine::Log::Error("Catalogue {} ID {} is used twice; the second is not reachable by ID",
                         kind.name, item->ID);
    }
  }
  if ((this->*kind.sprites).size() != items.size()) {
    engine::Log::Error("Catalogue has {} {} pictures for {} {}s; there must be one per item",
                       (this->*kind.sprites).size(), kind.name, items.size(), kind.name);
  }
}

void AssetController::UpdateSkinItemUC(int id, int current, bool saveData) {
  UpdateItemUC(kSkins, id, current, saveData);
}

void AssetController::UpdateWeaponItemUC(int id, int current, bool saveData) {
  UpdateItemUC(kWeapons, id, current, saveData);
}

void AssetController::UpdateItemUC(const Kind& kind, int id, int current, bool saveData) {
  DataController* data = DataController::Instance();
  std::vector<int>* saved = data ? &(data->Data.*kind.progress) : nullptr;
  // With 3 saved, a call with 2 ends here, while 3 or more goes on. An ID outside the saved list,
  // or no saved data, skips the test.
  if (saved && id >= 0 && id < static_cast<int>(saved->size()) && current < (*saved)[id]) return;
  const auto& byId = this->*kind.byId;
  const auto found = byId.find(id);
  if (found == byId.end()) {
    engine::Log::Warning("No {} with ID {} in the catalogue; its progress is not changed",
                         kind.name, id);
    return;
  }
  // The record is changed before the saveData test, so a call without saving moves only this
  // shared record.
  found->second->SetUCCurrent(current);
  if (!saveData) return;
  if (!saved) {
    engine::Log::Error("No saved data: the progress of {} {} is not stored", kind.name, id);
    return;
  }
  // Only a catalogue with fewer pictures than items gets here short; grow rather than lose it.
  if (id >= static_cast<int>(saved->size())) saved->resize(id + 1, 0);
  (*saved)[id] = current;
  data->SaveData();
}

void AssetController::UnlockSkin(int id) {
  Unlock(kSkins, id);
}
void AssetController::UnlockWeapon(int id) {
  Unlock(kWeapons, id);
}

void AssetController::UnlockItem(const ShopItemData& item) {
  // Any type other than Weapon is treated as a skin.
  Unlock(item.Type == ItemType::Weapon ? kWeapons : kSkins, item.ID);
}

void AssetController::Unlock(const Kind& kind, int id) {
  const auto& byId = this->*kind.byId;
  const auto found = byId.find(id);
  if (found == byId.end()) {
    engine::Log::Warning("No {} with ID {} in the catalogue to unlock", kind.name, id);
    return;
  }
  // Unlocking means raising progress to the item's target: with UCTotal 5, 5 is stored. If more
  // than that is already saved, the update returns early, but the selection below still changes.
  UpdateItemUC(kind, id, found->second->UCTotal, true);
  if (DataController* data = DataController::Instance()) data->Data.*kind.selected = id;
}

void AssetController::AddSkin() {
  Add(kSkins);
}
void AssetController::AddWeapon() {
  Add(kWeapons);
}
void AssetController::RemoveSkin(int index) {
  Remove(kSkins, index);
}
void AssetController::RemoveWeapon(int index) {
  Remove(kWeapons, index);
}

void AssetController::Add(const Kind& kind) {
  auto& items = this->*kind.items;
  auto& sprites = this->*kind.sprites;
  auto item = std::make_shared<ShopItemData>();
  // Taken before the push, the size is the new item's index: with three items listed the new ID is
  // 3.
  item->ID = static_cast<int>(items.size());
  item->Type = kind.type;
  item->UCTotal = 1;
  // The last picture is repeated for the new item, null when there is none, so both lists grow by
  // one.
  item->AvatarSprite = sprites.empty() ? nullptr : sprites.back();
  items.push_back(item);
  sprites.push_back(item->AvatarSprite);
}

void AssetController::Remove(const Kind& kind, int index) {
  auto& items = this->*kind.items;
  auto& sprites = this->*kind.sprites;
  if (index < 0 || index >= static_cast<int>(items.size())) {
    engine::Log::Warning("No {} at index {} to remove (the catalogue has {})", kind.name, index,
                         items.size());
    return;
  }
  items.erase(std::next(items.begin(), index));
  // The picture list may be shorter than the item list, so its index is checked apart.
  if (index < static_cast<int>(sprites.size())) sprites.erase(std::next(sprites.begin(), index));
}

int AssetController::ShopItemComparer(const ShopItemData& x, const ShopItemData& y) {
  // Two unlocked items give -1 in either order, and two locked ones with equal limit and target
  // give 1.
  if (x.IsUnlocked()) return -1;
  if (y.IsUnlocked()) return 1;
  if (x.LevelLimit < y.LevelLimit) return -1;
  if (x.UCTotal < y.UCTotal) return -1;
  return 1;
}

}  // namespace flingblade
