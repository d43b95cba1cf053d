#pragma once
// The part of a rectangle that a filled image shows for a fill amount, as triangles.
//
// Origins (as templates number them):
//   Horizontal: 0 left, 1 right.            Vertical: 0 bottom, 1 top.
//   Radial90 (centre at a corner): 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right.
//   Radial180 (centre mid-edge):   0 bottom, 1 left, 2 top, 3 right.
//   Radial360 (centre of the rect, sweep starts pointing at): 0 bottom, 1 right, 2 top, 3 left.
// Clockwise is as seen on screen (y up).

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UIRect.h"

namespace engine::ui {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

struct FillVertex {
  glm::vec2 position;
  glm::vec2 uv;
};

class FillGeometry {
 public:
  // Three vertices a triangle; uvs follow the positions linearly from rect onto uvRect.
  static std::vector<FillVertex> Build(FillMethod method, int origin, float amount, bool clockwise,
                                       const UIRect& rect, const UIRect& uvRect);

 private:
  static void Radial(glm::vec2 centre, float startDegrees, float sweepDegrees, const UIRect& rect,
                     std::vector<glm::vec2>& triangles);
};

}  // namespace engine::ui
