#pragma once
// Relays an attack's moment of release from the owner's animation (a clip event calls
// TriggerAttack on the state machine's object) to the attack component that fires, which sits
// on the sensing volume's object. A boss that is down ignores it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace flingblade {

class Boss;
class CannonAttack;

class DetecRangeAttack : public engine::Component {
 public:
  engine::Handle<Boss> boss;
  engine::Handle<CannonAttack> cannonAttack;

  void TriggerAttack();
};

}  // namespace flingblade
