#pragma once
// On a held weapon: picks its look when the level is built (a fixed one with isNotRandom),
// fits a box collider to it, places it in the hand, and removes itself 0.2 s later, so that the
// copies a thrower makes afterwards keep the look and carry no RandomWeapon of their own.

#include <vector>

#include "enemies/WeaponProp.h"
#include "platform/core/Component.h"

namespace flingblade {

class RandomWeapon : public engine::Component {
 public:
  static constexpr float kLifetime = 0.2f;

  bool isNotRandom = false;
  int id = 0;
  std::vector<WeaponProp> weapons;
  bool isRotate = false;
  bool isCircle = false;
  int i = 0;

  void Awake() override;
};

}  // namespace flingblade
