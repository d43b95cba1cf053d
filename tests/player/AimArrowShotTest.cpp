// The aim arrow during a hold, drawn offscreen: the arrow shows on the weapon, pointing from the
// touch-down point towards the finger. With FLINGBLADE_WRITE_DOCS=1 the shot also replaces
// docs/aim-arrow.png.

#include "platform/core/CreateFindDestroy.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "player/CameraFollow.h"
#include "player/TouchController.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {

class AimArrowShotTest : public PlayerFixture {};

TEST_F(AimArrowShotTest, TheArrowShowsOnTheWeaponDuringAHold) {
  std::string why;
  engine::Renderer* renderer = OffscreenRenderer(why);
  if (!renderer) GTEST_SKIP() << "no OpenGL ES context here: " << why;

  ASSERT_TRUE(Build("player/TestLevel"));
  headless.Step();
  auto* camera = engine::FindObjectOfType<CameraFollow>();
  ASSERT_TRUE(camera);
  camera->StartFollow();
  headless.StepSeconds(2.0);

  const glm::vec2 press(400, 800), finger(700, 1000);
  Down(press);
  Drag(press + (finger - press) * 0.5f);
  Drag(finger);
  headless.Step(3);

  engine::testing::TempDir folder;
  const std::string file = SaveShot(*renderer, folder.Path(), "aim-arrow");
  ASSERT_FALSE(file.empty());
  engine::Image image;
  ASSERT_TRUE(engine::ImageFile::ReadPng(file, image, nullptr));

  // Two thirds along the arrow, in the drag's direction from the weapon: the arrow's yellow.
  auto* control = TouchController::Instance();
  engine::SceneObject* arrow = control->directionOb.Get();
  const glm::vec3 tipward = arrow->GetTransform().TransformPoint({0, 2.0f, 0});
  engine::Camera* cam = camera->cam.Get();
  const glm::vec3 screen = cam->WorldToScreenPoint(tipward);
  const glm::vec2 scale(static_cast<float>(image.width) / engine::Input::ScreenSize().x,
                        static_cast<float>(image.height) / engine::Input::ScreenSize().y);
  const glm::ivec2 pixel(glm::vec2(screen) * scale);
  const glm::ivec4 seen(image.Pixel(pixel.x, pixel.y));
  EXPECT_TRUE(seen.r > 180 && seen.g > 150 && seen.b < 140)
      << "at " << pixel.x << ", " << pixel.y << ": " << seen.r << " " << seen.g << " " << seen.b;
}

}  // namespace flingblade::testing
