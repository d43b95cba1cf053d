#pragma once
// What the shop needs of everything that shows the equipped items: the level's weapon, the
// player's body and the shop's preview. The player's folder implements it; the shop finds every
// look in the scene and tells each of them, so an item used in the shop shows in play at once.

#include "flow/ItemType.h"

namespace flingblade {

class EquipmentLook {
 public:
  virtual ~EquipmentLook() = default;
  // Shows item id of that kind; a look that does not show the kind ignores it.
  virtual void ShowEquipped(ItemType type, int id) = 0;
};

}  // namespace flingblade
