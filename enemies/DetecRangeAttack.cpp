#include "enemies/DetecRangeAttack.h"

#include "enemies/Boss.h"
#include "enemies/CannonAttack.h"

namespace flingblade {

void DetecRangeAttack::TriggerAttack() {
  if (boss && boss->isFirst) return;
  if (cannonAttack) cannonAttack->AttackRange();
}

}  // namespace flingblade
