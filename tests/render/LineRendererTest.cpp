// The line renderer's ribbon: as wide as asked at each end, facing the camera, closed when
// looping, and following its object when its points are local.

#include <gtest/gtest.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/render/LineRenderer.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

class LineRendererTest : public testing::RenderFixture {
 protected:
  // The ribbon's vertices (two per point, one each side) from the last frame.
  std::vector<RenderVertex> Ribbon() {
    engine.Step();
    const RenderFrame& frame = renderer->LastFrame();
    const DrawItem& item = frame.passes.at(0).items.at(0);
    std::uint32_t low = UINT32_MAX;
    std::uint32_t high = 0;
    for (std::uint32_t k = 0; k < item.indexCount; ++k) {
      low = std::min(low, frame.indices[item.firstIndex + k]);
      high = std::max(high, frame.indices[item.firstIndex + k]);
    }
    return {frame.vertices.begin() + low, frame.vertices.begin() + high + 1};
  }
};

TEST_F(LineRendererTest, WidthAndColourRunFromStartToEnd) {
  AddCamera();
  LineRenderer* line = CreateObject("Line")->AddComponent<LineRenderer>();
  line->positions = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  line->startColour = {1, 0, 0, 1};
  line->endColour = {0, 0, 1, 1};
  const std::vector<RenderVertex> ribbon = Ribbon();
  ASSERT_EQ(ribbon.size(), 6u);
  struct Expected {
    float x, halfWidth;
    glm::vec4 colour;
  };
  // A quarter of the length at the middle point.
  const Expected points[] = {
      {0, 0.1f, {1, 0, 0, 1}}, {1, 0.15f, {0.75f, 0, 0.25f, 1}}, {4, 0.3f, {0, 0, 1, 1}}};
  for (int i = 0; i < 3; ++i) {
    const RenderVertex& a = ribbon[2 * i];
    const RenderVertex& b = ribbon[2 * i + 1];
    EXPECT_NEAR(a.position.x, points[i].x, 1e-5f);
    EXPECT_NEAR(b.position.x, points[i].x, 1e-5f);
    // Across the line in the screen plane (the camera looks along z).
    EXPECT_NEAR(glm::distance(a.position, b.position), 2 * points[i].halfWidth, 1e-5f);
    EXPECT_NEAR(a.position.z, 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(a.colour, points[i].colour), 0.0f, 1e-5f);
  }
}

TEST_F(LineRendererTest, ALoopClosesAndLocalPointsFollowTheObject) {
  AddCamera();
  LineRenderer* line = CreateObject("Outline")->AddComponent<LineRenderer>();
  line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  line->loop = true;
  line->useWorldSpace = false;
  line->GetTransform().SetPosition({5, 0, 0});
  const std::vector<RenderVertex> ribbon = Ribbon();
  ASSERT_EQ(ribbon.size(), 8u);  // back to the first point
  const glm::vec3 first = (ribbon[0].position + ribbon[1].position) * 0.5f;
  const glm::vec3 last = (ribbon[6].position + ribbon[7].position) * 0.5f;
  EXPECT_NEAR(glm::distance(first, glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(last, first), 0.0f, 1e-5f);
}

TEST_F(LineRendererTest, FewerThanTwoPointsDrawNothing) {
  AddCamera();
  LineRenderer* line = CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositionCount(1);
  engine.Step();
  EXPECT_EQ(renderer->Stats().draws, 0);
  line->SetPositionCount(2);
  line->SetPosition(1, {1, 1, 0});
  line->SetPosition(5, {9, 9, 9});  // out of range: ignored
  engine.Step();
  EXPECT_EQ(renderer->Stats().draws, 1);
}

}  // namespace
}  // namespace engine
