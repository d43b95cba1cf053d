/*
 * Decides whether an item is unlocked, and converts items to and from JSON. Reading checks the
 * member names first, fills a new item and hands it over only when all reads succeed, so a failure
 * leaves the caller's pointer as it was. The two enums go through name tables that serve both
 * directions. Writing stores the item's own progress, not the level a Level item shows.
 */
#include "flow/ShopItemData.h"

#include <array>
#include <string_view>
#include <utility>

#include "flow/DataController.h"
#include "flow/GlobalController.h"

namespace flingblade {

int ShopItemData::UCCurrent() const {
  const DataController* data = DataController::Instance();
  // Without a data controller a Level item falls through to its own progress as well.
  if (data && UnlockBy == UnlockConditions::Level) return data->Data.LevelIndex;
  return ucCurrent;
}

bool ShopItemData::IsUnlocked() const {
  const GlobalController* global = GlobalController::Instance();
  // With no controller alive the test switch counts as off.
  if (global && global->ForTesting) return true;
  // Reaching the target is enough: a Level item with UCTotal 10 is locked at LevelIndex 9 and
  // unlocked at 10. LevelLimit plays no part here.
  return UCCurrent() >= UCTotal;
}

}  // namespace flingblade

namespace engine {

namespace {

using flingblade::ItemType;
using flingblade::ShopItemData;
using flingblade::UnlockConditions;

constexpr std::array<std::pair<std::string_view, ItemType>, 2> kItemTypes{{
    {"Skin", ItemType::Skin},
    {"Weapon", ItemType::Weapon},
}};

// The size is written by hand and must match the entries: a larger one would add pairs with an
// empty name and the value 0. A new condition needs an entry here before it can be read, by name
// or by number.
constexpr std::array<std::pair<std::string_view, UnlockConditions>, 7> kConditions{{
    {"Coin", UnlockConditions::Coin},
    {"VideoReward", UnlockConditions::VideoReward},
    {"Level", UnlockConditions::Level},
    {"DailyLogin", UnlockConditions::DailyLogin},
    {"Key", UnlockConditions::Key},
    {"ComingSoon", UnlockConditions::ComingSoon},
    {"Default", UnlockConditions::Default},
}};

// A name of the table or the int of one of its values; anything else is an authoring error.
template <class E, size_t N>
bool ReadNamed(const Json& j, E& v, FieldReader& r,
               const std::array<std::pair<std::string_view, E>, N>& names) {
  // Names must match exactly, case included. Numbers are compared as long long, so 4294967297 is
  // refused instead of being cut down to 1 and read as Weapon.
  for (const auto& [name, value] : names) {
    if ((j.is_string() && j.get<std::string>() == name) ||
        (j.is_number_integer() && j.get<long long>() == static_cast<long long>(value))) {
      v = value;
      return true;
    }
  }
  // Builds the list for the message from the same table, such as "Skin, Weapon", so it cannot
  // drift from what is accepted.
  std::string expected;
  for (const auto& [name, value] : names) {
    expected += (expected.empty() ? "" : ", ") + std::string(name);
  }
  return r.Fail("expected one of " + expected + " (or its number)");
}

// Prefers the name; a value without an entry is written as its int, which ReadNamed accepts only
// once the table holds that value.
template <class E, size_t N>
Json WriteNamed(E v, const std::array<std::pair<std::string_view, E>, N>& names) {
  for (const auto& [name, value] : names) {
    if (value == v) return std::string(name);
  }
  return static_cast<int>(v);
}

// The names an item may carry. Keep this in step with Read and Write below: a member missing from
// this list is refused as unknown before its read is tried.
constexpr std::array<std::string_view, 12> kMembers{
    "ID",       "Type",       "AvatarSpriteLock", "AvatarSprite", "MainMaterial", "PartMaterial",
    "UnlockBy", "LevelLimit", "AttackRange",      "UCTotal",      "UCCurrent",    "UCDesc"};

}  // namespace

bool FieldTraits<ItemType>::Read(const Json& j, ItemType& v, FieldReader& r) {
  return ReadNamed(j, v, r, kItemTypes);
}
Json FieldTraits<ItemType>::Write(ItemType v, FieldWriter&) {
  return WriteNamed(v, kItemTypes);
}

bool FieldTraits<UnlockConditions>::Read(const Json& j, UnlockConditions& v, FieldReader& r) {
  return ReadNamed(j, v, r, kConditions);
}
Json FieldTraits<UnlockConditions>::Write(UnlockConditions v, FieldWriter&) {
  return WriteNamed(v, kConditions);
}

bool FieldTraits<std::shared_ptr<ShopItemData>>::Read(const Json& j,
                                                      std::shared_ptr<ShopItemData>& v,
                                                      FieldReader& r) {
  if (!j.is_object()) return r.Fail("expected an item object");
  // Done before any member is read, because the reads below ask only for names they know and would
  // not notice an extra one.
  for (const auto& [name, value] : j.items()) {
    bool known = false;
    for (std::string_view member : kMembers) known = known || member == name;
    if (!known) return r.Fail("unknown item member '" + name + "'");
  }
  auto item = std::make_shared<ShopItemData>();
  // The stored progress is private to the item, so it is read into a local and passed through the
  // setter. It stays 0 when the member is missing.
  int progress = 0;
  // The chain stops at the first member that fails; the half-filled item is then dropped and v is
  // not touched.
  if (!ReadMember(j, "ID", item->ID, r) || !ReadMember(j, "Type", item->Type, r) ||
      !ReadMember(j, "AvatarSpriteLock", item->AvatarSpriteLock, r) ||
      !ReadMember(j, "AvatarSprite", item->AvatarSprite, r) ||
      !ReadMember(j, "MainMaterial", item->MainMaterial, r) ||
      !ReadMember(j, "PartMaterial", item->PartMaterial, r) ||
      !ReadMember(j, "UnlockBy", item->UnlockBy, r) ||
      !ReadMember(j, "LevelLimit", item->LevelLimit, r) ||
      !ReadMember(j, "AttackRange", item->AttackRange, r) ||
      !ReadMember(j, "UCTotal", item->UCTotal, r) || !ReadMember(j, "UCCurrent", progress, r) ||
      !ReadMember(j, "UCDesc", item->UCDesc, r)) {
    return false;
  }
  item->SetUCCurrent(progress);
  v = std::move(item);
  return true;
}

Json FieldTraits<std::shared_ptr<ShopItemData>>::Write(const std::shared_ptr<ShopItemData>& v,
                                                       FieldWriter& w) {
  // An empty pointer is written as JSON null.
  if (!v) return nullptr;
  Json item = Json::object();
  item["ID"] = v->ID;
  item["Type"] = FieldTraits<ItemType>::Write(v->Type, w);
  item["AvatarSpriteLock"] = FieldTraits<std::shared_ptr<Sprite>>::Write(v->AvatarSpriteLock, w);
  item["AvatarSprite"] = FieldTraits<std::shared_ptr<Sprite>>::Write(v->AvatarSprite, w);
  item["MainMaterial"] = FieldTraits<std::shared_ptr<Material>>::Write(v->MainMaterial, w);
  item["PartMaterial"] = FieldTraits<std::shared_ptr<Material>>::Write(v->PartMaterial, w);
  item["UnlockBy"] = FieldTraits<UnlockConditions>::Write(v->UnlockBy, w);
  item["LevelLimit"] = v->LevelLimit;
  item["AttackRange"] = v->AttackRange;
  item["UCTotal"] = v->UCTotal;
  // UCCurrent() would give a Level item the player's level: with LevelIndex 12 and own progress 0,
  // it would write 12 into the item's record where 0 belongs.
  item["UCCurrent"] = v->OwnProgress();
  item["UCDesc"] = v->UCDesc;
  return item;
}

}  // namespace engine
