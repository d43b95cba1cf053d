// The windowed renderer on an offscreen window: the same frame as the null renderer, drawn, and
// rebuilt from the CPU copies after the context is lost.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Rendering.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Drives the engine into an offscreen 180 by 320 window and judges the result by a pixel read back
// from a PNG. SetUp installs the renderer, PixelAfterFrame runs one full frame and returns one
// pixel of it, and the test compares upload counts before and after RebuildGpuState. The renderer
// pointer comes from InstallRendering and is not deleted here.
class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderOptions options;
    options.window.offscreen = true;
    options.window.width = 180;
    options.window.height = 320;
    // The cast gives null when InstallRendering returns nothing or another kind of renderer, and
    // the test is then skipped, not failed.
    renderer = dynamic_cast<GlRenderer*>(InstallRendering(engine.Get(), options));
    if (!renderer) GTEST_SKIP() << "no OpenGL ES context can be made here (see the log)";
  }

  glm::ivec4 PixelAfterFrame(int x, int y) {
    renderer->PollEvents();
    engine.Step();
    renderer->Present();
    // Each call writes to the same path, so the pixel is read from the latest frame.
    const std::string file = (std::filesystem::path(folder.Path()) / "frame.png").string();
    EXPECT_TRUE(renderer->SaveScreenshot(file));
    Image image;
    EXPECT_TRUE(ImageFile::ReadPng(file, image, nullptr));
    return glm::ivec4(image.Pixel(x, y));
  }

  testing::HeadlessEngine engine;
  testing::TempDir folder;
  GlRenderer* renderer = nullptr;
};

TEST_F(GlRendererTest, DrawsIntoItsWindowAndSurvivesALostContext) {
  EXPECT_EQ(Input::ScreenSize(), glm::ivec2(180, 320));
  ASSERT_NE(renderer->GetWindow(), nullptr);
  SceneObject* cameraObject = CreateObject("Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>();
  SceneObject* cube = CreateObject("Cube");
  cube->AddComponent<MeshFilter>()->mesh = PrimitiveMeshes::Cube({4, 4, 4});
  MeshRenderer* meshRenderer = cube->AddComponent<MeshRenderer>();
  // Unlit, as the scene has no light and the checks below want exactly 255, 0, 0.
  meshRenderer->material()->shading = Shading::Unlit;
  meshRenderer->material()->colour = {1, 0, 0, 1};

  EXPECT_EQ(PixelAfterFrame(90, 160), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(renderer->Stats().meshUploads, 1);
  EXPECT_EQ(PixelAfterFrame(90, 160), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(renderer->Stats().meshUploads, 0);

  ASSERT_TRUE(renderer->RebuildGpuState());
  EXPECT_EQ(PixelAfterFrame(90, 160), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(renderer->Stats().meshUploads, 1);  // again, from the CPU copy
  // The test sets no texture, yet one is counted as uploaded again along with the mesh.
  EXPECT_EQ(renderer->Stats().textureUploads, 1);
}

}  // namespace
}  // namespace engine
