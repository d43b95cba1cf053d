#pragma once
// The component of the demo scene (assets/scenes/Demo.json): turns its object at a set speed and
// logs a tick each second of game time through a timed sequence, so a short headless run shows
// the frame loop, the sequences and the trace working without any game content.

#include "platform/core/Component.h"

namespace flingblade {

class DemoSpinner : public engine::Component {
 public:
  float degreesPerSecond = 90.0f;
  int ticks = 0;

  void Start() override;
  void Update() override;

  static void Register();

 private:
  engine::Sequence Tick();
};

}  // namespace flingblade
