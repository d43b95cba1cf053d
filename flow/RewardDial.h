#pragma once
// What the stage flow asks of the result screen's multiplier dial: stop it and read where it
// stopped. The needle of ui/ implements it; the stage controller refers to it from the scene.

namespace flingblade {

class RewardDial {
 public:
  virtual ~RewardDial() = default;

  virtual void StopNeedle() = 0;
  // The coin multiplier the dial shows now.
  virtual int Multiplier() const = 0;
};

}  // namespace flingblade
