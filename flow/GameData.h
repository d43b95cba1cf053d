#pragma once
// The progress record: coins, the highest level reached, the selected and unlocked items. Kept by
// DataController as one JSON text in the preference store. The members are named and ordered as
// the stored text has them; renaming one loses that member of every player's saved progress.

#include <string>
#include <vector>

#include "flow/ItemType.h"

namespace flingblade {

class RecordReader;

struct GameData {
  int ChestKey = 0;
  int Coin = 0;
  int BestScore = 0;
  int LevelCycleCount = 0;
  int LevelIndex = 0;  // highest level reached; 0 on a fresh install, raised to 1 at start-up
  int SkinID = 0;
  int HeadsetID = 0;  // the selected weapon: "headset" is the record's word for a weapon
  int LastUnlockItemByLevel = -1;
  // Skins the player has taken; an unlocked skin missing here lights the shop badge.
  std::vector<int> SkinIDs{0};
  std::vector<int> SkinUnlockProgress;  // by skin ID
  std::vector<int> HeadsetIDs;          // as SkinIDs, for weapons
  std::vector<int> HeadsetUnlockProgress;

  // A fresh record: no progress on any of the catalogue's pictures of each kind.
  static GameData Fresh(int skinPictures, int weaponPictures);

  // The shop badge's lists: an unlocked item the player has not taken yet lights the badge. The
  // shop takes an item when the player uses it; true when it was not taken before.
  bool HasTaken(ItemType type, int id) const;
  bool Take(ItemType type, int id);

  // Compact JSON, members in declaration order.
  std::string ToJson() const;
  // Takes every member the reader has; the others keep their values here.
  void ReadFrom(RecordReader& reader);
};

}  // namespace flingblade
