#pragma once
// What the level referee reads of a boss: how many hits it takes. The boss of the enemies' folder
// implements it.

namespace flingblade {

class BossHitCount {
 public:
  virtual ~BossHitCount() = default;
  virtual int HitTime() const = 0;
};

}  // namespace flingblade
