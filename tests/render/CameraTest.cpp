// The camera must show world x to the right and y up with depth into the screen, whatever the
// screen's shape: every aim, drag and follow of the game reads through these projections.

#include <gtest/gtest.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

class CameraTest : public testing::RenderFixture {};

TEST_F(CameraTest, WorldAxesLandOnScreenRightAndUp) {
  // 540 x 960 with size 5: 10 units tall, 5.625 wide, 96 pixels a unit.
  Camera* camera = AddCamera({2.0f, 1.0f, -10.0f}, 5.0f);
  struct Case {
    glm::vec3 world;
    glm::vec2 pixels;
  };
  const Case cases[] = {
      {{2.0f, 1.0f, 0.0f}, {270.0f, 480.0f}},   // the camera's own spot: the centre
      {{3.0f, 1.0f, 0.0f}, {366.0f, 480.0f}},   // +x: to the right
      {{2.0f, 2.0f, 0.0f}, {270.0f, 576.0f}},   // +y: up
      {{2.0f, 6.0f, 0.0f}, {270.0f, 960.0f}},   // size above the centre: the top edge
      {{-0.8125f, -4.0f, 5.0f}, {0.0f, 0.0f}},  // bottom-left corner, depth does not matter
  };
  for (const Case& c : cases) {
    const glm::vec3 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.pixels.x, 1e-3f) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(screen.y, c.pixels.y, 1e-3f) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(screen.z, c.world.z + 10.0f, 1e-4f);
    const glm::vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-4f);
  }
}

TEST_F(CameraTest, NearerThingsHaveSmallerDepthInClipSpace) {
  Camera* camera = AddCamera();
  const glm::mat4 viewProjection = camera->ViewProjection();
  const glm::vec4 near = viewProjection * glm::vec4(0.0f, 0.0f, -9.0f, 1.0f);  // the aim arrow
  const glm::vec4 far = viewProjection * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_LT(near.z / near.w, far.z / far.w);
  // Behind the camera is outside the clip volume.
  const glm::vec4 behind = viewProjection * glm::vec4(0.0f, 0.0f, -11.0f, 1.0f);
  EXPECT_LT(behind.z / behind.w, -1.0f);
}

TEST_F(CameraTest, TurningTheCameraCounterClockwiseTurnsTheWorldClockwiseOnScreen) {
  Camera* camera = AddCamera({0.0f, 0.0f, -10.0f});
  camera->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
  // The camera's right is now world +y, so a point above it shows at the right.
  const glm::vec3 screen = camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
  EXPECT_NEAR(screen.x, 366.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 480.0f, 1e-3f);
}

TEST_F(CameraTest, WideScreenShowsMoreWidthAtTheSameHeight) {
  Input::SetScreenSize({1920, 1080});
  Camera* camera = AddCamera({0.0f, 0.0f, -10.0f}, 5.0f);
  EXPECT_NEAR(camera->WorldToScreenPoint({5.0f, 5.0f, 0.0f}).y, 1080.0f, 1e-3f);
  EXPECT_NEAR(camera->WorldToScreenPoint({5.0f * 1920.0f / 1080.0f, 0.0f, 0.0f}).x, 1920.0f, 1e-2f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* first = AddCamera();
  Camera* tagged = AddCamera();
  EXPECT_EQ(Camera::Main(), first);
  tagged->Owner().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), tagged);
}

}  // namespace
}  // namespace engine
