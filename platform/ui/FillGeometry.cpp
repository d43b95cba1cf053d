/*
 * Cuts a rectangle down to its filled part and returns that part as a triangle list with texture
 * coordinates. Straight fills shrink the rectangle along one axis; radial fills turn origin and
 * direction into a centre, a start angle and a signed sweep, from which a fan is built out to the
 * rectangle's edge. Positions are gathered first, and texture coordinates are worked out from them
 * in one last pass shared by all the methods.
 */
#include "platform/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Where a ray from inside (or on the edge of) the rectangle leaves it.
glm::vec2 ExitPoint(glm::vec2 from, glm::vec2 direction, const UIRect& rect) {
  // A component this small counts as parallel to the axis. In floats cos(90°) comes out near
  // -4e-8, not 0; from a corner on the left edge that would give t = 0 and collapse the exit point
  // onto the centre.
  constexpr float kTiny = 1e-6f;
  float t = INFINITY;
  for (int axis = 0; axis < 2; ++axis) {
    if (direction[axis] > kTiny) {
      t = std::min(t, (rect.Max()[axis] - from[axis]) / direction[axis]);
    } else if (direction[axis] < -kTiny) {
      t = std::min(t, (rect.min[axis] - from[axis]) / direction[axis]);
    }
  }
  // A start on the edge can give a slightly negative t through rounding; the clamp keeps the exit
  // from landing behind it.
  return from + direction * std::max(t, 0.0f);
}

// Angle of a point seen from the centre, measured from start in the sweep's direction, 0..360.
float SweepAngleOf(glm::vec2 centre, glm::vec2 point, float startDegrees, float sign) {
  const glm::vec2 d = point - centre;
  const float degrees = std::atan2(d.y, d.x) / kDegrees;
  float a = (degrees - startDegrees) * sign;
  a = std::fmod(a, 360.0f);
  // fmod keeps the sign of its input, so negative angles are brought round: start 270, point at
  // 45, sign 1 gives -225, then 135.
  if (a < 0.0f) a += 360.0f;
  return a;
}

}  // namespace

// Appends the fan for a signed sweep, negative being clockwise. For a 100 by 100 square, centre at
// the lower-left, start 90 and sweep -67.5, the boundary is (0,100), the corner (100,100) at 45
// and about (100,41) at 67.5, which makes two triangles.
void FillGeometry::Radial(glm::vec2 centre, float startDegrees, float sweepDegrees,
                          const UIRect& rect, std::vector<glm::vec2>& triangles) {
  const float sign = sweepDegrees < 0.0f ? -1.0f : 1.0f;
  const float sweep = std::abs(sweepDegrees);
  if (sweep <= 0.0f) return;
  // The filled region is star-shaped around the centre: a fan through the boundary points at
  // the start, at every corner inside the sweep, and at the end covers it exactly.
  std::vector<std::pair<float, glm::vec2>> boundary;
  auto along = [&](float angle) {
    const float radians = (startDegrees + sign * angle) * kDegrees;
    return ExitPoint(centre, {std::cos(radians), std::sin(radians)}, rect);
  };
  boundary.emplace_back(0.0f, along(0.0f));
  for (glm::vec2 corner : {rect.At({0, 0}), rect.At({1, 0}), rect.At({1, 1}), rect.At({0, 1})}) {
    // The corner a quarter fill turns around is the centre itself and has no angle.
    if (glm::length(corner - centre) < 1e-5f) continue;
    const float a = SweepAngleOf(centre, corner, startDegrees, sign);
    // Strict bounds, because the start and end points are added separately.
    if (a > 0.0f && a < sweep) boundary.emplace_back(a, corner);
  }
  boundary.emplace_back(sweep, along(sweep));
  // Corners were visited in a fixed order, not in sweep order; unsorted, the fan would fold over
  // itself.
  std::sort(boundary.begin(), boundary.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t i = 0; i + 1 < boundary.size(); ++i) {
    const glm::vec2 a = boundary[i].second, b = boundary[i + 1].second;
    // Keep every triangle counter-clockwise so culling never drops half of them.
    const glm::vec2 ab = a - centre, cb = b - centre;
    if (ab.x * cb.y - ab.y * cb.x >= 0.0f) {
      triangles.insert(triangles.end(), {centre, a, b});
    } else {
      triangles.insert(triangles.end(), {centre, b, a});
    }
  }
}

std::vector<FillVertex> FillGeometry::Build(FillMethod method, int origin, float amount,
                                            bool clockwise, const UIRect& rect,
                                            const UIRect& uvRect) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  std::vector<glm::vec2> triangles;
  if (amount > 0.0f && rect.size.x > 0.0f && rect.size.y > 0.0f) {
    const float turn = clockwise ? -1.0f : 1.0f;
    switch (method) {
      case FillMethod::Horizontal:
      case FillMethod::Vertical: {
        const int axis = method == FillMethod::Horizontal ? 0 : 1;
        UIRect part = rect;
        // Width 200 from x = 10 at amount 0.25 leaves 50; origin 1 then moves the left edge to 210
        // - 50 = 160.
        part.size[axis] *= amount;
        if (origin == 1) part.min[axis] = rect.Max()[axis] - part.size[axis];
        triangles = {part.At({0, 0}), part.At({1, 0}), part.At({1, 1}),
                     part.At({0, 0}), part.At({1, 1}), part.At({0, 1})};
        break;
      }
      case FillMethod::Radial90: {
        // Corner, and the edge the sweep starts along when clockwise.
        static const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90.0f, 0.0f, 270.0f, 180.0f};
        const int o = std::clamp(origin, 0, 3);
        // Both directions cover the same quarter from opposite edges: for origin 0, clockwise runs
        // from 90 down to 0 and counter-clockwise from 0 up to 90.
        const float start = clockwise ? starts[o] : starts[o] - 90.0f;
        Radial(rect.At(corners[o]), start, turn * 90.0f * amount, rect, triangles);
        break;
      }
      case FillMethod::Radial180: {
        static const glm::vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180.0f, 90.0f, 0.0f, 270.0f};
        const int o = std::clamp(origin, 0, 3);
        const float start = clockwise ? starts[o] : starts[o] - 180.0f;
        Radial(rect.At(centres[o]), start, turn * 180.0f * amount, rect, triangles);
        break;
      }
      case FillMethod::Radial360: {
        static const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        Radial(rect.Center(), starts[std::clamp(origin, 0, 3)], turn * 360.0f * amount, rect,
               triangles);
        break;
      }
    }
  }
  std::vector<FillVertex> vertices;
  vertices.reserve(triangles.size());
  for (glm::vec2 p : triangles) {
    // Measured against the whole rectangle, not the filled part, so a growing fill uncovers the
    // picture instead of stretching it.
    const glm::vec2 t = (p - rect.min) / glm::max(rect.size, glm::vec2(1e-6f));
    vertices.push_back({p, uvRect.At(t)});
  }
  return vertices;
}

}  // namespace engine::ui
