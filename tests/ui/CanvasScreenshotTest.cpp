// A canvas drawn for real on OpenGL ES (Mesa offscreen), as a headless run's --screenshot takes
// it: a sliced button with its label, a half radial fill, an icon, and a hidden panel that must
// not show.

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Input.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Rendering.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistration.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace engine::ui {
namespace {

// Renders one canvas to a PNG, reads it back and samples single pixels where each element should
// or should not show. The helper places elements by an offset from their parent's centre, with y
// growing upwards, and the checks use the same canvas units counted from the corner, so an offset
// of (0, 600) is looked up at (540, 1560). Setup, stepping, saving and reading must run in that
// order.
SceneObject* Element(SceneObject* parent, const char* name, glm::vec2 position, glm::vec2 size) {
  SceneObject* object = CreateObject(name, &parent->GetTransform());
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

TEST(CanvasScreenshotTest, TheCanvasShowsOnScreen) {
  // A tiny trial window finds out whether a context can be made, so a machine without one skips
  // the test rather than failing it.
  WindowOptions probe;
  probe.width = probe.height = 8;
  probe.offscreen = true;
  std::string why;
  if (!Window::Create(probe, &why)) GTEST_SKIP() << "no OpenGL ES context here: " << why;

  engine::testing::HeadlessEngine headless;
  engine::testing::TempDir folder;
  RenderOptions options;
  options.headless = true;  // a 540 x 960 screen: half a canvas unit a pixel
  Renderer* renderer = InstallRendering(headless.Get(), options);
  ASSERT_TRUE(renderer);
  RegisterUITypes();
  InstallUI(headless.Get());

  SceneObject* canvas = CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();

  SceneObject* button = Element(canvas, "button", {0, 0}, {600, 240});
  auto* face = button->AddComponent<Image>();
  face->sprite = ShapeSprites::RoundedRect(128, 128, 40);
  face->type = ImageType::Sliced;
  face->color = {0.9f, 0.1f, 0.1f, 1};
  auto* label = Element(button, "label", {0, 0}, {600, 240})->AddComponent<Text>();
  label->text = "PLAY";
  label->fontSize = 150;
  label->alignment = TextAnchor::MiddleCenter;

  // No fill method is set here, so the expected left half also rests on the component's defaults.
  auto* dial = Element(canvas, "dial", {0, 600}, {400, 400})->AddComponent<Image>();
  dial->sprite = ShapeSprites::Circle(128);
  dial->type = ImageType::Filled;
  dial->fillAmount = 0.5f;  // from the bottom, clockwise: the left half
  dial->color = {0.1f, 0.9f, 0.1f, 1};

  auto* star = Element(canvas, "star", {0, -600}, {300, 300})->AddComponent<Image>();
  star->sprite = Icons::Get("star");
  star->preserveAspect = true;
  star->color = {1, 0.85f, 0, 1};

  SceneObject* hidden = Element(canvas, "hidden", {-300, -300}, {300, 300});
  hidden->AddComponent<CanvasGroup>()->alpha = 0.0f;
  // The image itself is opaque blue; only the group's zero alpha keeps it off the screen.
  hidden->AddComponent<Image>()->color = {0, 0, 1, 1};

  // The screenshot needs a drawn frame, so the engine steps first.
  headless.Step(2);
  const std::string file = (std::filesystem::path(folder.Path()) / "canvas.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(file));
  // Qualified because a plain Image in this namespace is the canvas component.
  engine::Image shot;
  ASSERT_TRUE(ImageFile::ReadPng(file, shot, nullptr));
  // The halving below holds only at this size, so a mismatch stops the test here.
  ASSERT_EQ(glm::ivec2(shot.width, shot.height), glm::ivec2(540, 960));

  // Canvas units (1080 x 1920) to the shot's pixels.
  auto at = [&](float x, float y) { return glm::ivec4(shot.Pixel(int(x / 2), int(y / 2))); };
  // The limits leave room for rounding and blending: 0.9 is about 230 of 255 and 0.1 about 26.
  auto isRed = [](glm::ivec4 p) { return p.r > 180 && p.g < 60 && p.b < 60; };
  auto isGreen = [](glm::ivec4 p) { return p.g > 180 && p.r < 60 && p.b < 60; };
  // No element reaches this corner, so comparing with it works whatever the clear colour is.
  const glm::ivec4 background = at(60, 60);

  EXPECT_TRUE(isRed(at(540 - 280, 960))) << "button face";
  // The button spans x 240 to 840 and y 840 to 1080, so (242, 1078) is two units inside its square
  // corner.
  EXPECT_FALSE(isRed(at(540 - 298, 960 + 118))) << "the rounded corner is cut off";
  int white = 0;
  // Two units are one pixel, so this reads 200 neighbouring pixels across the middle of the label.
  // Counting them avoids relying on where a letter's stroke falls.
  for (int x = 540 - 200; x < 540 + 200; x += 2) {
    const glm::ivec4 p = at(static_cast<float>(x), 960);
    if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
  }
  EXPECT_GT(white, 20) << "the label's letters";

  EXPECT_TRUE(isGreen(at(540 - 100, 1560))) << "the filled left half of the dial";
  EXPECT_EQ(at(540 + 100, 1560), background) << "the empty right half";

  const glm::ivec4 centre = at(540, 360);
  EXPECT_TRUE(centre.r > 200 && centre.g > 150 && centre.b < 80) << "the star icon";
  // The hidden panel's centre, 540 - 300 and 960 - 300, which no other element covers.
  EXPECT_EQ(at(240, 660), background) << "a hidden panel draws nothing";
  Input::SetScreenSize({1080, 1920});
}

}  // namespace
}  // namespace engine::ui
