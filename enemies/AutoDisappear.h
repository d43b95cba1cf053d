#pragma once
// Shrinks a prop away and removes it: six game seconds after it starts it shrinks to nothing over
// two seconds, and delay seconds after it starts it is removed, whatever the shrinking has
// reached by then (before it began, halfway, or long done).

#include "platform/core/Component.h"

namespace flingblade {

class AutoDisappear : public engine::Component {
 public:
  static constexpr float kShrinkDelay = 6.0f;
  static constexpr float kShrinkDuration = 2.0f;

  float delay = 0.0f;

  void Start() override;
};

}  // namespace flingblade
