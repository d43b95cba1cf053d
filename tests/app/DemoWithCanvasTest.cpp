// The render demo scene with an interface canvas over it (a button with a caption), shot
// offscreen as a headless --screenshot run shoots: meshes, the skinned arm, the burst, the sprite
// and the canvas all in one picture.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Template.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Rendering.h"
#include "platform/render/Window.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace flingblade {
namespace {

constexpr const char* kCanvas = R"({
  "name": "Canvas",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas"},
    {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}
  ],
  "children": [{
    "name": "Button",
    "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 160],
       "sizeDelta": [600, 160]},
      {"type": "Image", "sprite": "ui/shapes/rounded", "imageType": 1, "color": [0.2, 0.8, 0.3, 1]},
      {"type": "UIButton"}
    ],
    "children": [{
      "name": "Caption",
      "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "PLAY", "fontSize": 110, "alignment": 4, "color": [1, 1, 1, 1]}
      ]
    }]
  }]
})";

TEST(DemoWithCanvasTest, TheCanvasDrawsItsButtonAndCaptionOverTheScene) {
  engine::WindowOptions probe;
  probe.width = probe.height = 8;
  probe.offscreen = true;
  std::string why;
  if (!engine::Window::Create(probe, &why)) GTEST_SKIP() << "no OpenGL ES context here: " << why;

  engine::testing::TempDir folder;
  engine::testing::HeadlessEngine headless(
      1, engine::testing::HeadlessEngine::SourcePath("tests/render/data/assets"));
  Options options;
  options.headless = true;
  options.dataDir = folder.Path();
  RegisterGameTypes();
  InstallSystems(headless.Get(), options);
  engine::RenderOptions render;
  render.headless = true;
  engine::Renderer* renderer = engine::InstallRendering(headless.Get(), render);
  ASSERT_NE(renderer, nullptr);
  ASSERT_TRUE(headless.Get().Scenes().LoadSceneNow("RenderDemo"));
  std::string error;
  auto canvas = engine::Template::Parse(kCanvas, "canvas.json", &error);
  ASSERT_TRUE(canvas) << error;
  ASSERT_NE(engine::Instantiate(*canvas), nullptr);
  headless.Step(2);

  const std::string file = folder.Path() + "/demo.png";
  ASSERT_TRUE(renderer->SaveScreenshot(file));
  engine::Image image;
  ASSERT_TRUE(engine::ImageFile::ReadPng(file, image, nullptr));
  // The button sits 160 reference pixels up from the bottom centre: half that on a 540 wide shot.
  const float scale = image.width / 1080.0f;
  auto at = [&](float x, float y) {
    return glm::ivec3(
        image.Pixel(static_cast<int>(image.width / 2 + x * scale), static_cast<int>(y * scale)));
  };
  const glm::ivec3 button = at(-270, 160);  // inside the button, left of the caption
  EXPECT_TRUE(button.g > 150 && button.r < 100 && button.b < 120)
      << button.r << " " << button.g << " " << button.b;
  int white = 0;  // the caption's letters across the button's middle row
  for (int x = -150; x <= 150; x += 2) {
    const glm::ivec3 p = at(static_cast<float>(x), 160);
    if (p.r > 220 && p.g > 220 && p.b > 220) ++white;
  }
  EXPECT_GT(white, 5);
  const glm::ivec3 arm = at(-1.0f * 96 / scale, 480 / scale - 1.5f * 96 / scale);
  EXPECT_TRUE(arm.r > 200 && arm.g > 170 && arm.b < 60) << "the skinned arm still shows";
}

}  // namespace
}  // namespace flingblade
