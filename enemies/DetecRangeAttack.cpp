/*
 * Forwards a release to whichever attacks are wired; isReady is set before Attack so that the same
 * call can act on it.
 */
#include "enemies/DetecRangeAttack.h"

#include "enemies/AutoAttack.h"
#include "enemies/Boss.h"
#include "enemies/CannonAttack.h"
#include "enemies/RangeAttack.h"

namespace flingblade {

void DetecRangeAttack::TriggerAttack() {
  if (boss && boss->isFirst) return;
  if (rangeAttack) {
    rangeAttack->isReady = true;
    rangeAttack->Attack();
  }
  if (autoAttack) autoAttack->isReady = true;
  if (cannonAttack) cannonAttack->AttackRange();
}

}  // namespace flingblade
