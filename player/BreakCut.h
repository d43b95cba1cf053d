#pragma once
// A cutter that can break every breakable object of the scene (root objects tagged
// "BreakObject") along random planes through one point. Nothing in the game calls it.

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"
#include "platform/slicing/Cutter.h"

namespace flingblade {

class BreakCut : public engine::Cutter {
 public:
  int numOfCut = 0;

  // numOfCut times: the plane through three random points of bounds, moved to contactPoint,
  // cuts every slice target on each active root tagged "BreakObject" and its descendants.
  void BreakApart(glm::vec3 contactPoint, engine::Bounds bounds);
};

}  // namespace flingblade
