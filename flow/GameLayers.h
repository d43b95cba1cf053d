#pragma once
// The layer numbers the player, the weapon, the enemies and the hazards share with the level
// templates (the project settings give them their names).

namespace flingblade {

struct GameLayers {
  static constexpr int kPlayerBody = 3;
  static constexpr int kSightBlocking = 7;  // level geometry that also hides the player
  static constexpr int kEnemyLimb = 9;
  static constexpr int kBomb = 15;  // bombs that other bombs set off
};

}  // namespace flingblade
