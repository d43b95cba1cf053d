#pragma once
// A piece of a reward wheel placed by hand in a scene, with the multiplier it stands for. Nothing
// pays out a wheel's result yet, so no code reads it.

#include "platform/core/Component.h"

namespace flingblade {

class WheelPiece : public engine::Component {
 public:
  int multiplier = 0;
};

}  // namespace flingblade
