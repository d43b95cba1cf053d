#pragma once
// An axis-aligned rectangle of the interface: its lower-left corner and its size.

#include <glm/glm.hpp>

namespace engine::ui {

struct UIRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
           point.y <= min.y + size.y;
  }
  // The point at a fraction of the rectangle (0,0 lower-left, 1,1 upper-right).
  glm::vec2 At(glm::vec2 fraction) const { return min + size * fraction; }
};

}  // namespace engine::ui
