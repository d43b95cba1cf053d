#pragma once
// One item of the catalogue: a skin or a weapon, how it unlocks and how far the player has come.
// Records are shared (the catalogue's lists and maps and the shop's cells hold the same record),
// so progress written through the catalogue shows on every screen at once.
//
// In the catalogue file an item is an object with these members by name; a missing member keeps
// its default, an unknown one is an error (a misspelt target would otherwise silently read 1).
// Type and UnlockBy take their names ("Weapon", "VideoReward") or their ints.

#include <memory>
#include <string>

#include "flow/ItemType.h"
#include "flow/UnlockConditions.h"
#include "platform/core/FieldIO.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace flingblade {

class ShopItemData {
 public:
  int ID = 0;  // the item's index in its list, and in the saved progress list of its kind
  ItemType Type = ItemType::Skin;
  std::shared_ptr<engine::Sprite> AvatarSpriteLock;
  std::shared_ptr<engine::Sprite> AvatarSprite;  // the picture in the shop
  std::shared_ptr<engine::Material> MainMaterial;
  std::shared_ptr<engine::Material> PartMaterial;
  UnlockConditions UnlockBy = UnlockConditions::Coin;
  int LevelLimit = 0;  // level that must be reached before it can be bought or watched for
  float AttackRange = 0.0f;
  int UCTotal = 1;  // unlock target; for a Coin item, the price

  // The progress: for a Level item the saved highest level reached (live, while the saved data
  // exists), for any other the item's own stored progress.
  int UCCurrent() const;
  // Sets the item's own progress; a Level item keeps reading the level.
  void SetUCCurrent(int value) { ucCurrent = value; }
  // The item's own progress whatever its condition (what a copy of the record carries).
  int OwnProgress() const { return ucCurrent; }
  // Always true in test mode.
  bool IsUnlocked() const;

  std::string UCDesc;

 private:
  int ucCurrent = 0;
};

}  // namespace flingblade

namespace engine {

template <>
struct FieldTraits<flingblade::ItemType> {
  static bool Read(const Json& j, flingblade::ItemType& v, FieldReader& r);
  static Json Write(flingblade::ItemType v, FieldWriter&);
};

template <>
struct FieldTraits<flingblade::UnlockConditions> {
  static bool Read(const Json& j, flingblade::UnlockConditions& v, FieldReader& r);
  static Json Write(flingblade::UnlockConditions v, FieldWriter&);
};

// An item record written inline; declared here so that nothing holding one can pick up the
// generic resource-path reading of shared pointers by mistake.
template <>
struct FieldTraits<std::shared_ptr<flingblade::ShopItemData>> {
  static bool Read(const Json& j, std::shared_ptr<flingblade::ShopItemData>& v, FieldReader& r);
  static Json Write(const std::shared_ptr<flingblade::ShopItemData>& v, FieldWriter& w);
};

}  // namespace engine
