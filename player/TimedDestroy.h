#pragma once
// Removes its object a set number of game seconds after it starts: the vanish, appear and hit
// effects are copies nobody else removes.

#include "platform/core/Component.h"

namespace flingblade {

class TimedDestroy : public engine::Component {
 public:
  float lifetime = 1.0f;

  void Start() override;
};

}  // namespace flingblade
