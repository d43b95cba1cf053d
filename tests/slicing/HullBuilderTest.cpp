/*
 * Checks that HullBuilder::HullPoints keeps the corner points of a point set's convex hull and
 * gives nothing for three points, which enclose no volume. The first test runs a table of small
 * sets with known corners and matches by distance, so the order of the hull's points is free. The
 * second feeds in a sphere with more vertices than the limit and checks the count and that the
 * points stay on its surface.
 */
#include "platform/slicing/HullBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/PrimitiveMeshes.h"

namespace engine::testing {
namespace {

// Bits 0, 1 and 2 of i pick the signs of x, y and z: i = 5 (binary 101) gives (+x, -y, +z).
std::vector<glm::vec3> BoxCorners(glm::vec3 half) {
  std::vector<glm::vec3> corners;
  for (int i = 0; i < 8; ++i) {
    corners.emplace_back(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                         i & 4 ? half.z : -half.z);
  }
  return corners;
}

bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::length(a - b) < 1e-4f;
}

struct HullCase {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> corners;  // any order; empty: no hull
};

TEST(HullBuilder, KeepsTheCornersOfEachPointSetInTurn) {
  // One after another, as a shatter builds them: each hull is of its own points only.
  std::vector<glm::vec3> box = BoxCorners({0.5f, 0.15f, 0.025f});
  std::vector<glm::vec3> boxWithInside = box;
  boxWithInside.insert(boxWithInside.end(), box.begin(), box.end());  // seam copies
  // The centre, a point inside, and the middle of the +x face, which lies on the hull without
  // being a corner.
  boxWithInside.insert(boxWithInside.end(), {{0, 0, 0}, {0.1f, 0.05f, 0}, {0.5f, 0, 0}});
  const std::vector<glm::vec3> tetrahedron{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<HullCase> cases{
      {"BoxWithSeamCopiesAndInnerPoints", boxWithInside, box},
      {"Tetrahedron", tetrahedron, tetrahedron},
      {"ThreePoints", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}},
      {"BoxAgain", box, box},
  };
  for (const HullCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec3> hull = HullBuilder::HullPoints(c.positions);
    // Equal sizes, with exactly one match for each corner below, leave no room for an extra or
    // doubled point.
    ASSERT_EQ(hull.size(), c.corners.size());
    for (const glm::vec3& corner : c.corners) {
      EXPECT_EQ(
          std::count_if(hull.begin(), hull.end(), [&](glm::vec3 p) { return Near(p, corner); }), 1);
    }
  }
}

TEST(HullBuilder, ReducesAManyCorneredHullToAtMostItsLimitOnTheSurface) {
  const std::vector<glm::vec3> sphere = PrimitiveMeshes::Sphere(1.0f, 16)->positions;
  // With fewer points than the limit there would be nothing to reduce, and the upper bound below
  // would prove nothing.
  ASSERT_GT(sphere.size(), static_cast<size_t>(HullBuilder::kMaximumPoints));
  const std::vector<glm::vec3> hull = HullBuilder::HullPoints(sphere);
  EXPECT_GE(hull.size(), 12u);
  EXPECT_LE(hull.size(), static_cast<size_t>(HullBuilder::kMaximumPoints));
  for (const glm::vec3& p : hull)
    EXPECT_NEAR(glm::length(p), 0.5f, 1e-3f);  // Bullet works on a grid
}

}  // namespace
}  // namespace engine::testing
