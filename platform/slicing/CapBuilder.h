#pragma once
// Closes the opening a cut leaves in one side of a mesh. The opening arrives as directed edges
// in the plane (already oriented as the cap's own boundary, between welded point ids); they are
// chained into closed loops, each loop is an outer ring (counter-clockwise in the plane's 2D
// coordinates) or a hole (clockwise), each hole goes to the smallest ring that contains it, and
// each ring with its holes is triangulated. Chains that do not close (an open mesh) are left
// uncapped.

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/slicing/CapTriangulator.h"

namespace engine {

class CapBuilder {
 public:
  struct Region {
    int firstTriangle = 0;  // in the triangle list Build appends to
    int triangleCount = 0;
    int holes = 0;
  };

  // Appends the cap's counter-clockwise triangles (point ids, three each) and one region per
  // outer ring.
  void Build(const std::vector<glm::vec2>& points, const std::vector<std::pair<int, int>>& edges,
             std::vector<int>& triangles, std::vector<Region>& regions);

 private:
  void ChainLoops(const std::vector<std::pair<int, int>>& edges, int pointCount);

  std::vector<std::vector<int>> loops_;
  std::vector<int> firstOut_;
  std::vector<int> nextOut_;
  std::vector<bool> used_;
  CapTriangulator triangulator_;
};

}  // namespace engine
