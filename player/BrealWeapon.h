#pragma once
// The weapon an enemy throws breaks into shards on level geometry: random cuts through its own
// position, then, when its object goes (the cut replaces it), a push that blows the shards
// apart.

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"
#include "platform/slicing/Cutter.h"

namespace flingblade {

class BrealWeapon : public engine::Cutter {
 public:
  glm::vec3 direc{0.0f};  // the normal of the latest cut
  engine::Bounds bound;   // where random points are drawn; the thrower sets it before each break
  int cutTime = 0;        // cuts per break: each cut's pieces are cut again
  float radius = 0.2f;    // of the blow-apart push
  float force = 20.0f;
  glm::vec3 pos{0.0f};  // the weapon's position at its last break

  void Cut();
  // A point with x, y and z each uniform between bound's minimum and maximum (both included).
  glm::vec3 RandomPos() const;

  void OnDestroy() override;
};

}  // namespace flingblade
