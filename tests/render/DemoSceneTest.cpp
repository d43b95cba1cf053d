// The render demo scene (tests/render/data/assets/scenes/RenderDemo.json), loaded as the game
// loads its scenes and shot as a headless run shoots with --screenshot: lit meshes, a skinned
// arm bent at the elbow, a particle burst, a sprite arrow from a PNG and a line, each checked
// where it must show.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Rendering.h"
#include "platform/render/Window.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class DemoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderOptions options;
    options.headless = true;
    renderer = InstallRendering(engine.Get(), options);
    ASSERT_TRUE(engine.Get().Scenes().LoadSceneNow("RenderDemo"));
  }

  testing::HeadlessEngine engine{1,
                                 testing::HeadlessEngine::SourcePath("tests/render/data/assets")};
  testing::TempDir folder;
  Renderer* renderer = nullptr;
};

TEST_F(DemoSceneTest, TheSceneBuildsAndDrawsWithoutAGpu) {
  engine.Step(2);
  const RenderStats& stats = renderer->Stats();
  EXPECT_EQ(renderer->LastFrame().passes.size(), 1u);  // one camera
  EXPECT_EQ(stats.draws, 7);  // ground, two crates, arm, burst, arrow, line
  // The three cubes share the builtin mesh; the arm stays on the GPU too, skinned there.
  EXPECT_EQ(stats.meshesResident, 2);
}

TEST_F(DemoSceneTest, TheScreenshotShowsEveryPartWhereItBelongs) {
  WindowOptions probe;
  probe.width = probe.height = 8;
  probe.offscreen = true;
  std::string why;
  if (!Window::Create(probe, &why)) GTEST_SKIP() << "no OpenGL ES context here: " << why;

  // What the lost level does to the player's body, here on one crate.
  FindObjectByName("Flashed Crate")
      ->GetComponent<MeshRenderer>()
      ->material()
      ->SetFloat("_EffectAmount", 1.0f);
  engine.Step(2);
  const std::string file = (std::filesystem::path(folder.Path()) / "demo.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(file));
  Image image;
  ASSERT_TRUE(ImageFile::ReadPng(file, image, nullptr));
  ASSERT_EQ(glm::ivec2(image.width, image.height), glm::ivec2(540, 960));

  // 96 pixels a world unit, the world origin at pixel (270, 480).
  auto at = [&](float x, float y) {
    return glm::ivec3(image.Pixel(static_cast<int>(270 + x * 96), static_cast<int>(480 + y * 96)));
  };
  const glm::ivec3 sky(26, 31, 51);
  auto near = [](glm::ivec3 a, glm::ivec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(6)));
  };

  const glm::ivec3 ground = at(0.0f, -4.5f);
  EXPECT_TRUE(ground.r > ground.g && ground.g > ground.b && ground.r > 60) << ground.r;
  const glm::ivec3 crate = at(-1.5f, 2.5f);
  EXPECT_TRUE(crate.r > 100 && crate.g < 40 && crate.b < 40) << crate.r << " " << crate.g;
  const glm::ivec3 flashed = at(1.5f, 2.5f);
  EXPECT_TRUE(flashed.r > crate.r && flashed.g > 120 && flashed.b > 120) << flashed.g;
  EXPECT_TRUE(near(at(-1.0f, -1.5f), {255, 217, 0}));  // upper arm
  EXPECT_TRUE(near(at(-0.5f, -0.9f), {255, 217, 0}));  // forearm, bent up at the elbow
  EXPECT_TRUE(near(at(0.5f, -1.5f), sky));             // where the straight forearm would be
  const glm::ivec3 burst = at(1.5f, -1.5f);
  EXPECT_TRUE(burst.r > 200 && burst.g < 60 && burst.b > 200) << burst.g;
  EXPECT_TRUE(near(at(1.5f, 1.0f), {0, 255, 255}));  // the arrow's shaft
  EXPECT_TRUE(near(at(1.7f, 1.0f), sky));            // beside the shaft: transparent sprite
  EXPECT_TRUE(near(at(0.0f, 4.0f), {255, 128, 0}));  // the line
  EXPECT_TRUE(near(at(0.0f, 4.8f), sky));

  std::set<std::uint32_t> colours;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
  }
  EXPECT_GT(colours.size(), 20u);  // shaded faces and soft edges, not flat fills only
}

}  // namespace
}  // namespace engine
