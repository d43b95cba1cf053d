/*
 * Creates, queries and converts the progress record. ToJson and ReadFrom must name the same keys,
 * since a member listed in only one of them does not survive a save and the next load.
 */
#include "flow/GameData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "flow/RecordReader.h"

namespace flingblade {

GameData GameData::Fresh(int skinPictures, int weaponPictures) {
  GameData data;
  // Clamped because a negative int would turn into a huge unsigned count: 3 gives {0, 0, 0}, -1
  // gives an empty list.
  data.SkinUnlockProgress.assign(std::max(skinPictures, 0), 0);
  data.HeadsetUnlockProgress.assign(std::max(weaponPictures, 0), 0);
  return data;
}

bool GameData::HasTaken(ItemType type, int id) const {
  const std::vector<int>& taken = type == ItemType::Weapon ? HeadsetIDs : SkinIDs;
  return std::find(taken.begin(), taken.end(), id) != taken.end();
}

bool GameData::Take(ItemType type, int id) {
  // Keeps an ID from being added twice. On a fresh record, taking skin 0 returns false, as SkinIDs
  // starts with it; taking skin 4 appends it and returns true.
  if (HasTaken(type, id)) return false;
  (type == ItemType::Weapon ? HeadsetIDs : SkinIDs).push_back(id);
  return true;
}

std::string GameData::ToJson() const {
  // ordered_json keeps the order of insertion; the plain json type would sort the keys by name.
  nlohmann::ordered_json record;
  record["ChestKey"] = ChestKey;
  record["Coin"] = Coin;
  record["BestScore"] = BestScore;
  record["LevelCycleCount"] = LevelCycleCount;
  record["LevelIndex"] = LevelIndex;
  record["SkinID"] = SkinID;
  record["HeadsetID"] = HeadsetID;
  record["LastUnlockItemByLevel"] = LastUnlockItemByLevel;
  record["SkinIDs"] = SkinIDs;
  record["SkinUnlockProgress"] = SkinUnlockProgress;
  record["HeadsetIDs"] = HeadsetIDs;
  record["HeadsetUnlockProgress"] = HeadsetUnlockProgress;
  return record.dump();
}

void GameData::ReadFrom(RecordReader& reader) {
  reader.Read("ChestKey", ChestKey);
  reader.Read("Coin", Coin);
  reader.Read("BestScore", BestScore);
  reader.Read("LevelCycleCount", LevelCycleCount);
  reader.Read("LevelIndex", LevelIndex);
  reader.Read("SkinID", SkinID);
  reader.Read("HeadsetID", HeadsetID);
  reader.Read("LastUnlockItemByLevel", LastUnlockItemByLevel);
  reader.Read("SkinIDs", SkinIDs);
  reader.Read("SkinUnlockProgress", SkinUnlockProgress);
  reader.Read("HeadsetIDs", HeadsetIDs);
  reader.Read("HeadsetUnlockProgress", HeadsetUnlockProgress);
}

}  // namespace flingblade
