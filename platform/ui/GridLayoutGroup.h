#pragma once
// Children in a grid of equal cells: filled along startAxis from startCorner, wrapping at the
// width (or height) of the element unless the constraint fixes the column or row count. The
// block of cells aligns inside the padded area by childAlignment.

#include "platform/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void Arrange(RectTransform& self) override;
  glm::vec2 PreferredSize(const RectTransform& self) const override;
  void AddSettings(InputBytes& out) const override;

  // Columns and rows that count cells take in an area of the given size.
  glm::ivec2 GridSize(int count, glm::vec2 size) const;
};

}  // namespace engine::ui
