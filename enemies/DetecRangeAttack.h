#pragma once
// Relays an attack's moment of release from the owner's animation (a clip event calls
// TriggerAttack on the state machine's object) to the attack component that fires, which may sit
// on the sensing volume's object: a range attack throws at once, a fixed thrower on its next
// frame, a cannon fires. A boss that is down ignores it. References left empty are skipped.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace flingblade {

class AutoAttack;
class Boss;
class CannonAttack;
class RangeAttack;

class DetecRangeAttack : public engine::Component {
 public:
  engine::Handle<RangeAttack> rangeAttack;
  engine::Handle<AutoAttack> autoAttack;
  engine::Handle<Boss> boss;
  engine::Handle<CannonAttack> cannonAttack;

  void TriggerAttack();
};

}  // namespace flingblade
