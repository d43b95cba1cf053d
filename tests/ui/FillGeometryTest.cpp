// The filled part of an image: its area and which points it covers, for each fill method.

#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/FillGeometry.h"

namespace engine::ui {
namespace {

// Builds the mesh of a partly filled rectangle and judges it by what it covers, not by the order
// or number of its vertices. Area and Covers both read the vertices three at a time as a plain
// triangle list. The table test passes each mesh through both, so a fill of the right size in the
// wrong place still fails on its sample points. The last test checks that texture coordinates vary
// linearly with position.
float Area(const std::vector<FillVertex>& v) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
    area += 0.5f * (a.x * b.y - a.y * b.x);  // positive: every triangle is counter-clockwise
  }
  return area;
}

// A point counts as inside when it lies to the left of all three edges or on one of them. That
// relies on counter-clockwise triangles: for a clockwise one the interior gives negative sides and
// is not covered.
bool Covers(const std::vector<FillVertex>& v, glm::vec2 p) {
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    auto side = [&](glm::vec2 a, glm::vec2 b) {
      // Twice the signed area of a, b, p: with a = (0, 0), b = (1, 0) and p = (0, 1) it is 1 * 1 -
      // 0 * 0 = 1, so p is left of the edge.
      return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    if (side(a, b) >= 0 && side(b, c) >= 0 && side(c, a) >= 0) return true;
  }
  return false;
}

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  float areaFraction;
  // Outside points must lie clear of the fill's border, because Covers takes a point on an edge as
  // inside.
  std::vector<glm::vec2> inside, outside;  // fractions of the rectangle
};

TEST(FillGeometryTest, EachMethodCoversTheExpectedPart) {
  const FillCase cases[] = {
      {"horizontal from the left",
       FillMethod::Horizontal,
       0,
       0.25f,
       true,
       0.25f,
       {{0.1f, 0.5f}},
       {{0.3f, 0.5f}}},
      {"horizontal from the right",
       FillMethod::Horizontal,
       1,
       0.25f,
       true,
       0.25f,
       {{0.9f, 0.5f}},
       {{0.7f, 0.5f}}},
      {"vertical from the top",
       FillMethod::Vertical,
       1,
       0.5f,
       true,
       0.5f,
       {{0.5f, 0.9f}},
       {{0.5f, 0.1f}}},
      // From the bottom, clockwise on screen: down, then left, then up.
      {"radial half from the bottom",
       FillMethod::Radial360,
       0,
       0.5f,
       true,
       0.5f,
       {{0.1f, 0.5f}, {0.4f, 0.9f}},
       {{0.9f, 0.5f}}},
      {"radial half from the bottom, anticlockwise",
       FillMethod::Radial360,
       0,
       0.5f,
       false,
       0.5f,
       {{0.9f, 0.5f}},
       {{0.1f, 0.5f}}},
      // An eighth from the top clockwise: the triangle from the centre to the top-right corner.
      {"radial eighth from the top",
       FillMethod::Radial360,
       2,
       0.125f,
       true,
       0.125f,
       {{0.7f, 0.95f}},
       {{0.3f, 0.95f}, {0.95f, 0.7f}}},
      {"radial three quarters from the right",
       FillMethod::Radial360,
       1,
       0.75f,
       true,
       0.75f,
       {{0.5f, 0.1f}, {0.1f, 0.5f}, {0.5f, 0.9f}},
       {{0.9f, 0.9f}}},
      {"radial full", FillMethod::Radial360, 0, 1.0f, true, 1.0f, {{0.99f, 0.01f}}, {}},
      {"radial nothing", FillMethod::Radial360, 0, 0.0f, true, 0.0f, {}, {{0.5f, 0.5f}}},
      {"quarter circle from the lower-left corner, half way",
       FillMethod::Radial90,
       0,
       0.5f,
       true,
       0.5f,
       {{0.2f, 0.8f}},
       {{0.8f, 0.2f}}},
      {"half circle from the bottom edge",
       FillMethod::Radial180,
       0,
       0.5f,
       true,
       0.5f,
       {{0.2f, 0.5f}},
       {{0.8f, 0.5f}}},
  };
  // The corner is away from the origin and the centre is (0, 50), so a mesh that ignored rect.min
  // would miss the sample points.
  const UIRect rect{{-100, -50}, {200, 200}};
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto v =
        FillGeometry::Build(c.method, c.origin, c.amount, c.clockwise, rect, {{0, 0}, {1, 1}});
    EXPECT_NEAR(Area(v), c.areaFraction * 200.0f * 200.0f, 1.0f);
    for (glm::vec2 p : c.inside) EXPECT_TRUE(Covers(v, rect.At(p))) << p.x << "," << p.y;
    for (glm::vec2 p : c.outside) EXPECT_FALSE(Covers(v, rect.At(p))) << p.x << "," << p.y;
  }
}

TEST(FillGeometryTest, UvsFollowThePositionsOntoTheSpriteRect) {
  const UIRect rect{{0, 0}, {100, 50}};
  // A position at the middle of the rectangle, (50, 25), must map to (0.625, 0.5). Both rectangles
  // have unequal sides, so swapped axes would show.
  const UIRect uv{{0.5f, 0.25f}, {0.25f, 0.5f}};
  for (const FillVertex& v : FillGeometry::Build(FillMethod::Radial360, 3, 0.6f, true, rect, uv)) {
    EXPECT_NEAR(v.uv.x, 0.5f + 0.25f * v.position.x / 100.0f, 1e-5f);
    EXPECT_NEAR(v.uv.y, 0.25f + 0.5f * v.position.y / 50.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace engine::ui
