#pragma once
// The reward multiplier needle of the won result screen: a 2D body turns it at a constant speed,
// and the angle under it picks 2, 3, 4 or 5 times the level's coin reward. The stage flow stops
// it when the rewarded video pays out and reads multiplier then.

#include "flow/RewardDial.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"

namespace flingblade {

class Needle : public engine::Component, public RewardDial {
 public:
  engine::Handle<engine::Rigidbody2D> rigidbody;
  float speed = 0.0f;  // degrees per second, counter-clockwise
  engine::Handle<engine::ui::Text> text;
  int multiplier = 0;
  int captionMultiplier = 0;  // the multiplier the caption was last written for

  // The multiplier of a needle angle in [0, 360): the dial repeats every 180 degrees.
  static int MultiplierAt(float degrees);

  void Start() override;
  void Update() override;
  void StopNeedle() override;
  int Multiplier() const override { return multiplier; }
};

}  // namespace flingblade
