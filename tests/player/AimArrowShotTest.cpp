// The aim arrow during a hold, drawn offscreen: the arrow shows on the weapon, pointing from the
// touch-down point towards the finger. With FLINGBLADE_WRITE_DOCS=1 the shot also replaces
// docs/aim-arrow.png.

#include <cstdlib>
#include <filesystem>

#include "platform/core/CreateFindDestroy.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Rendering.h"
#include "player/CameraFollow.h"
#include "player/TouchController.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {

class AimArrowShotTest : public PlayerFixture {};

TEST_F(AimArrowShotTest, TheArrowShowsOnTheWeaponDuringAHold) {
  engine::WindowOptions probe;
  probe.width = probe.height = 8;
  probe.offscreen = true;
  std::string why;
  if (!engine::Window::Create(probe, &why)) GTEST_SKIP() << "no OpenGL ES context here: " << why;
  engine::RenderOptions options;
  options.headless = true;
  engine::Renderer* renderer = engine::InstallRendering(headless.Get(), options);
  ASSERT_TRUE(renderer);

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
  const std::string file = (std::filesystem::path(folder.Path()) / "aim.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(file));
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

  if (const char* docs = std::getenv("FLINGBLADE_WRITE_DOCS"); docs && std::string(docs) == "1") {
    std::filesystem::copy_file(file, headless.SourcePath("docs/aim-arrow.png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace flingblade::testing
