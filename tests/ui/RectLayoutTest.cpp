// Anchors, pivots and the canvas scaler give known rectangles on known screens.

#include <array>

#include "tests/ui/UITestScene.h"

namespace engine::ui::testing {
namespace {

class RectLayoutTest : public UIScene {};

struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  glm::vec2 lowerLeft, upperRight;  // canvas units, on the 1080 x 1920 canvas
};

TEST_F(RectLayoutTest, AnchorsAndPivotPlaceTheRectangle) {
  const AnchorCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {200, 100},
       {0, 0},
       {440, 910},
       {640, 1010}},
      {"pivot at lower-left moves the box up-right",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {0, 0},
       {540, 960},
       {740, 1060}},
      {"bottom strip with margins",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {-100, 200},
       {0, 50},
       {50, 50},
       {1030, 250}},
      {"full stretch inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-40, -40},
       {0, 0},
       {20, 20},
       {1060, 1900}},
      {"upper-right corner badge",
       {1, 1},
       {1, 1},
       {1, 1},
       {120, 80},
       {-10, -10},
       {950, 1830},
       {1070, 1910}},
      {"left half, offset", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {30, 0}, {30, 0}, {570, 1920}},
  };
  SceneObject* canvas = MakeCanvas();
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* object = MakeRect(canvas, c.name, c.anchoredPosition, c.sizeDelta);
    auto* rect = object->GetComponent<RectTransform>();
    rect->SetAnchorMin(c.anchorMin);
    rect->SetAnchorMax(c.anchorMax);
    rect->SetPivot(c.pivot);
    Canvas::ForceUpdateCanvases();
    const std::array<glm::vec2, 4> corners = rect->CanvasCorners();
    EXPECT_NEAR(corners[0].x, c.lowerLeft.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.lowerLeft.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.upperRight.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.upperRight.y, 1e-3f);
  }
}

TEST_F(RectLayoutTest, NestedRectanglesFollowTheirParentAndItsScale) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* panel = MakeRect(canvas, "panel", {100, 0}, {400, 400});
  SceneObject* child = MakeRect(panel, "child", {0, 0}, {0, 0});
  auto* rect = child->GetComponent<RectTransform>();
  rect->SetAnchorMin({0.5f, 1.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({0, 50});
  panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  Canvas::ForceUpdateCanvases();
  // The panel's centre is at (640, 960); the child spans the right half of its top 50 units,
  // and the panel's half scale shrinks that about the panel's centre.
  const auto corners = rect->CanvasCorners();
  EXPECT_NEAR(corners[0].x, 640.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 960.0f + 150.0f * 0.5f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 640.0f + 200.0f * 0.5f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 960.0f + 200.0f * 0.5f, 1e-3f);
  EXPECT_EQ(rect->Size(), glm::vec2(200, 50));
}

TEST_F(RectLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  // Tweens and scripts move elements through the Transform (a button's press dip); the next
  // pass keeps that move instead of snapping back.
  SceneObject* canvas = MakeCanvas();
  SceneObject* button = MakeRect(canvas, "button", {10, 20}, {100, 100});
  Canvas::ForceUpdateCanvases();
  Transform& t = button->GetTransform();
  t.SetLocalPosition(t.LocalPosition() + glm::vec3(0, -5, 0));
  Canvas::ForceUpdateCanvases();
  auto* rect = button->GetComponent<RectTransform>();
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(10, 15));
  EXPECT_EQ(glm::vec2(t.LocalPosition()), glm::vec2(10, 15));
}

struct ScalerCase {
  glm::ivec2 screen;
  float match;
  float scale;
  glm::vec2 canvasSize;
};

TEST_F(RectLayoutTest, ScalerMatchesWidthHeightOrABlend) {
  const ScalerCase cases[] = {
      {{1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
      {{540, 960}, 1.0f, 0.5f, {1080, 1920}},
      // A tall phone: matching the width keeps 1080 units across and shows more height.
      {{1080, 2400}, 0.0f, 1.0f, {1080, 2400}},
      {{1080, 2400}, 1.0f, 1.25f, {864, 1920}},
      // Half way in log space: the geometric mean of the two factors.
      {{1080, 2400}, 0.5f, 1.118034f, {965.97f, 2146.63f}},
      // A tablet: matching the height keeps 1920 units high.
      {{1536, 2048}, 1.0f, 2048.0f / 1920.0f, {1440, 1920}},
      {{1536, 2048}, 0.0f, 1536.0f / 1080.0f, {1080, 1440}},
  };
  SceneObject* canvas = MakeCanvas();
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    scaler->matchWidthOrHeight = c.match;
    Input::SetScreenSize(c.screen);
    Canvas::ForceUpdateCanvases();
    const auto* root = canvas->GetComponent<Canvas>();
    EXPECT_NEAR(root->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(root->Size().x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(root->Size().y, c.canvasSize.y, 0.05f);
  }
}

TEST_F(RectLayoutTest, ScreenCornersScaleWithTheCanvas) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* box = MakeRect(canvas, "box", {0, 0}, {200, 100});
  Input::SetScreenSize({540, 960});
  Canvas::ForceUpdateCanvases();
  const auto corners = box->GetComponent<RectTransform>()->ScreenCorners();
  EXPECT_EQ(corners[0], glm::vec2(220, 455));
  EXPECT_EQ(corners[2], glm::vec2(320, 505));
}

}  // namespace
}  // namespace engine::ui::testing
