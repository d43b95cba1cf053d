/*
 * Lays a group's children out as a grid of equal cells and reports the size that grid wants.
 * GridSize settles the number of columns and rows, and both Arrange and PreferredSize build on it,
 * so placement and reported size agree for the same area. Arrange aligns the whole block of cells
 * inside the padding, then turns each child's index into a column and a row. Padding is read as
 * left, right, top, bottom.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Each cell but the last brings a gap, so one gap is added to the length before dividing: length
// 320, cell 100 and gap 10 give 330 / 110 = 3. At least 1 comes back, even for a negative length,
// which keeps the callers' divisors above zero.
int CellsThatFit(float length, float cell, float gap) {
  if (cell + gap <= 0.0f) return 1;
  // A hair of slack so a length made for exactly N cells holds N despite rounding.
  return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / (cell + gap))));
}

int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}

}  // namespace

glm::ivec2 GridLayoutGroup::GridSize(int count, glm::vec2 size) const {
  if (count <= 0) return {0, 0};
  const glm::vec2 inner(size.x - padding.x - padding.y, size.y - padding.z - padding.w);
  int columns = 1, rows = 1;
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      columns = std::max(1, constraintCount);
      rows = CeilDiv(count, columns);
      break;
    case GridConstraint::FixedRowCount:
      rows = std::max(1, constraintCount);
      columns = CeilDiv(count, rows);
      break;
    case GridConstraint::Flexible:
      // Only the axis filled first is measured against the area; the other takes as many lines as
      // the count needs and may run past the padding. Seven cells at 3 columns give 3 rows.
      if (startAxis == GridAxis::Horizontal) {
        columns = CellsThatFit(inner.x, cellSize.x, spacing.x);
        rows = CeilDiv(count, columns);
      } else {
        rows = CellsThatFit(inner.y, cellSize.y, spacing.y);
        columns = CeilDiv(count, rows);
      }
      break;
  }
  // A grid with fewer cells than one line holds is only as long as its cells.
  if (startAxis == GridAxis::Horizontal) {
    columns = std::min(columns, count);
  } else {
    rows = std::min(rows, count);
  }
  return {columns, rows};
}

void GridLayoutGroup::Arrange(RectTransform& self) {
  const std::vector<RectTransform*>& children = LayoutChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const glm::vec2 size = self.Size();
  const glm::ivec2 grid = GridSize(count, size);
  const glm::vec2 block(grid.x * cellSize.x + std::max(0, grid.x - 1) * spacing.x,
                        grid.y * cellSize.y + std::max(0, grid.y - 1) * spacing.y);
  const glm::vec2 inner(size.x - padding.x - padding.y, size.y - padding.z - padding.w);
  const glm::vec2 align = AnchorFraction(childAlignment);
  // Offsets from the upper-left corner, y down.
  const glm::vec2 start(padding.x + (inner.x - block.x) * align.x,
                        padding.z + (inner.y - block.y) * (1.0f - align.y));
  const bool right = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  const bool lower = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < count; ++i) {
    int column = startAxis == GridAxis::Horizontal ? i % grid.x : i / grid.y;
    int row = startAxis == GridAxis::Horizontal ? i / grid.x : i % grid.y;
    // Mirroring the index fills from the opposite edge: in 3 columns, column 0 becomes 2.
    if (right) column = grid.x - 1 - column;
    if (lower) row = grid.y - 1 - row;
    const glm::vec2 offset = start + glm::vec2(column, row) * (cellSize + spacing);
    PlaceChild(*children[i], offset, cellSize);
  }
}

glm::vec2 GridLayoutGroup::PreferredSize(const RectTransform& self) const {
  const int count = static_cast<int>(LayoutChildren().size());
  // A flexible grid wraps at the element's current size, so the result changes with it.
  const glm::ivec2 grid = GridSize(count, self.Size());
  return {padding.x + padding.y + grid.x * cellSize.x + std::max(0, grid.x - 1) * spacing.x,
          padding.z + padding.w + grid.y * cellSize.y + std::max(0, grid.y - 1) * spacing.y};
}

void GridLayoutGroup::AddSettings(InputBytes& out) const {
  LayoutGroup::AddSettings(out);
  out.Add(cellSize);
  out.Add(spacing);
  out.Add(startCorner);
  out.Add(startAxis);
  out.Add(constraint);
  out.Add(constraintCount);
}

}  // namespace engine::ui
