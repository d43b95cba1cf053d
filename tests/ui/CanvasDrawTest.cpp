// What the canvas hands the renderer: order, colours through canvas groups, mask clips, glyphs.

#include "platform/render/Rendering.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "tests/ui/UITestScene.h"

namespace engine::ui::testing {
namespace {

// Builds small canvases, collects what they would draw and checks the batches vertex by vertex,
// with no pixels involved. The fixture's helper asks the canvas system for its overlay at 1080 x
// 1920, gathers the parts into one shared list and returns a view of that list's batches. A view
// is therefore good only until the next call. The last test leaves the fixture aside and follows a
// canvas into the renderer's own frame.
class CanvasDrawTest : public UIScene {
 protected:
  std::span<const ScreenDrawBatch> Draw() {
    // The list outlives a call, so without this a second draw in the same test would still hold
    // the first one's batches.
    list.Clear();
    OverlayParts parts;
    headless.Get().FindSystem<CanvasSystem>()->DrawOverlay(parts, {1080, 1920});
    parts.AppendTo(list);
    return list.Batches();
  }
  ScreenDrawList list;
};

TEST_F(CanvasDrawTest, LaterElementsDrawOverEarlierOnesInGroupColours) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* panel = MakeRect(canvas, "panel", {0, 0}, {1080, 1920});
  // Fades what sits under the panel: 0.8 * 0.5 gives "back" its 0.4. "front" hangs from the canvas
  // itself and keeps full alpha.
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  MakeImage(panel, "back", {0, 0}, {200, 200})->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
  MakeImage(canvas, "front", {100, 0}, {200, 200});
  MakeImage(canvas, "hidden", {0, 0}, {200, 200})->SetActive(false);
  MakeImage(canvas, "off", {0, 0}, {200, 200})->GetComponent<Image>()->SetEnabled(false);

  const auto& batches = Draw();
  ASSERT_EQ(batches.size(), 1u);  // same texture, no clip: one batch, in drawing order
  const auto& v = batches[0].vertices;
  ASSERT_EQ(v.size(), 8u);
  // A 200 square centred on (540, 960) starts at 540 - 100, 960 - 100. "front" sits 100 further
  // right, so it starts at 540.
  EXPECT_EQ(v[0].position, glm::vec2(440, 860));
  EXPECT_EQ(v[0].colour, glm::vec4(1, 0, 0, 0.4f));
  EXPECT_EQ(v[4].position, glm::vec2(540, 860));
  EXPECT_EQ(v[4].colour, glm::vec4(1));
}

TEST_F(CanvasDrawTest, MasksClipTheirContentAndFillsDrawTheirPart) {
  SceneObject* canvas = MakeCanvas();
  // The view has a mask but no graphic, so it sets the clip and adds no vertices of its own.
  SceneObject* view = MakeRect(canvas, "view", {0, 0}, {200, 200});
  view->AddComponent<RectMask>();
  auto* bar = MakeImage(view, "bar", {0, 0}, {400, 100})->GetComponent<Image>();
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.25f;

  // Wholly outside the view: not drawn at all.
  MakeImage(view, "scrolled away", {0, 400}, {200, 200});

  auto batches = Draw();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].clip, glm::ivec4(440, 860, 200, 200));
  EXPECT_EQ(batches[0].vertices.size(), 6u);  // the two triangles of the bar's quarter
  // The bar spans x 340 to 740, so its filled part ends at 340 + 0.25 * 400 = 440.
  EXPECT_EQ(batches[0].vertices[1].position, glm::vec2(440, 910));  // a quarter of 400

  // Nothing filled means no batch at all, not an empty one.
  bar->fillAmount = 0.0f;
  EXPECT_TRUE(Draw().empty());
}

TEST_F(CanvasDrawTest, TextsDrawGlyphsFromTheAtlas) {
  SceneObject* canvas = MakeCanvas();
  auto* label = MakeRect(canvas, "label", {0, 0}, {600, 100})->AddComponent<Text>();
  label->text = "Level 7";
  label->color = {0, 0, 1, 1};
  const auto& batches = Draw();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_TRUE(batches[0].alphaTexture);
  EXPECT_EQ(batches[0].texture->Width(), GlyphAtlas::kPageSize);
  EXPECT_EQ(batches[0].vertices.size(), 6u * 4u);  // six glyphs, the space draws nothing
  EXPECT_EQ(batches[0].vertices[0].colour, glm::vec4(0, 0, 1, 1));
}

// Its own engines, one after the other: only one may run at a time.
TEST(CanvasRenderingTest, TheRendererDrawsTheCanvasWhicheverWasInstalledFirst) {
  // The engine is built inside the loop so that the first is gone before the second starts.
  for (bool renderingFirst : {false, true}) {
    SCOPED_TRACE(renderingFirst ? "rendering first" : "interface first");
    engine::testing::HeadlessEngine headless;
    RenderOptions options;
    options.headless = true;
    if (renderingFirst) InstallRendering(headless.Get(), options);
    InstallUI(headless.Get());
    if (!renderingFirst) InstallRendering(headless.Get(), options);
    SceneObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* box = CreateObject("box", &canvas->GetTransform());
    box->AddComponent<Image>();
    headless.Step();
    const RenderFrame& frame = headless.Get().FindSystem<Renderer>()->LastFrame();
    ASSERT_FALSE(frame.passes.empty());
    // The canvas has to come last to lie over the other passes.
    const RenderPass& overlay = frame.passes.back();
    ASSERT_EQ(overlay.items.size(), 1u);
    EXPECT_TRUE(overlay.items[0].blended);
    EXPECT_FALSE(overlay.depthTest);
  }
  // The screen size is static and outlives these engines; other tests' coordinates count on this
  // one.
  Input::SetScreenSize({1080, 1920});
}

}  // namespace
}  // namespace engine::ui::testing
