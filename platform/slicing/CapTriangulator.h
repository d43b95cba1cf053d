#pragma once
// Triangulates a cap: one outer ring with any number of holes, in the plane's 2D coordinates.
// Holes are bridged into the outer ring (each from its rightmost vertex to a vertex of the ring
// it can see), then the one resulting polygon is ear-clipped. Works for concave rings; never
// takes a convex hull. Outer rings run counter-clockwise, holes clockwise.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class CapTriangulator {
 public:
  // points: every 2D point the rings index. Appends counter-clockwise triangles (three indices
  // into points each) to triangles. Triangles with a repeated index are left out.
  void Triangulate(const std::vector<glm::vec2>& points, const std::vector<int>& outer,
                   const std::vector<std::vector<int>>& holes, std::vector<int>& triangles);

 private:
  void BridgeHole(const std::vector<glm::vec2>& points, const std::vector<int>& hole);
  void ClipEars(const std::vector<glm::vec2>& points, std::vector<int>& triangles);

  std::vector<int> polygon_;  // the outer ring with the holes bridged in so far
  std::vector<int> next_;
  std::vector<int> prev_;
};

}  // namespace engine
