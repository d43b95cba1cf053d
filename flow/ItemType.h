#pragma once
// The two kinds of shop item. Stored as its int in the catalogue and compared by the shop.

namespace flingblade {

enum class ItemType { Skin = 0, Weapon = 1 };

}  // namespace flingblade
