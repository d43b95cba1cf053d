#pragma once
// Where content sits inside a rectangle: texts align by it and layout groups place their block of
// children by it. The numbers are those the templates write.

#include <glm/glm.hpp>

namespace engine::ui {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// The anchor as fractions of a rectangle: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline glm::vec2 AnchorFraction(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  const int column = index >= 0 && index <= 8 ? index % 3 : 0;
  const int row = index >= 0 && index <= 8 ? index / 3 : 0;
  return {column * 0.5f, 1.0f - row * 0.5f};
}

}  // namespace engine::ui
