#pragma once
// A cutter that breaks every slice target under its parent into shards along random planes
// through its own position; each plane's normal joins two random points of its bounds box.

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"
#include "platform/slicing/Cutter.h"

namespace engine {

class PlaneCutter : public Cutter {
 public:
  Bounds bounds;     // world space
  int cutCount = 3;  // cuts deep: each cut's pieces are cut again

  void CutTargets();

  // x, y and z each uniform between the box's minimum and maximum (both included).
  static glm::vec3 RandomPoint(const Bounds& box);

  static void RegisterType(ComponentRegistry& registry);
};

}  // namespace engine
