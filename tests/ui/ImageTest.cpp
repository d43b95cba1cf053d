// Native size and kept aspect of images.

#include "tests/ui/UITestScene.h"

namespace engine::ui::testing {
namespace {

// Checks how an image takes its size from its sprite, using blank textures whose pixel dimensions
// are all that matters. One test writes the sprite's size into the RectTransform through
// SetNativeSize; the other leaves the RectTransform's size alone and reads the smaller area that
// DrawRect reports.
class ImageTest : public UIScene {
 protected:
  static std::shared_ptr<Sprite> SpriteOf(int width, int height, float pixelsPerUnit = 100) {
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>(engine::Image(width, height)));
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
  }
};

TEST_F(ImageTest, NativeSizeFollowsTheSpritePixels) {
  SceneObject* canvas = MakeCanvas();
  auto* image = MakeImage(canvas, "icon", {0, 0}, {10, 10})->GetComponent<Image>();
  auto* rect = image->Rect();
  rect->SetAnchorMin({0, 0});
  // Stretched anchors make the size delta relative to the parent. SetNativeSize has to bring them
  // together, or a delta of 64 x 32 would not be the image's size.
  rect->SetAnchorMax({1, 1});
  image->sprite = SpriteOf(64, 32);
  image->SetNativeSize();
  EXPECT_EQ(rect->AnchorMax(), rect->AnchorMin());
  EXPECT_EQ(rect->SizeDelta(), glm::vec2(64, 32));
  // A sprite authored at 200 pixels a unit shows at half its pixels.
  image->sprite = SpriteOf(64, 32, 200);
  image->SetNativeSize();
  EXPECT_EQ(rect->SizeDelta(), glm::vec2(32, 16));
}

TEST_F(ImageTest, PreserveAspectShrinksOneSideAboutThePivot) {
  struct Case {
    glm::ivec2 sprite;
    glm::vec2 pivot;
    UIRect expected;  // around the pivot of a 200 x 200 rectangle
  };
  // A 64 x 32 sprite is twice as wide as high, so 200 x 200 keeps its width and the height becomes
  // 100. With the pivot at the centre that spans -50 to 50; with the pivot at the bottom, 0 to
  // 100.
  const Case cases[] = {
      {{64, 32}, {0.5f, 0.5f}, {{-100, -50}, {200, 100}}},
      {{32, 64}, {0.5f, 0.5f}, {{-50, -100}, {100, 200}}},
      {{64, 32}, {0.0f, 0.0f}, {{0, 0}, {200, 100}}},
      {{32, 64}, {1.0f, 0.0f}, {{-100, 0}, {100, 200}}},
  };
  SceneObject* canvas = MakeCanvas();
  auto* image = MakeImage(canvas, "picture", {0, 0}, {200, 200})->GetComponent<Image>();
  image->preserveAspect = true;
  for (const Case& c : cases) {
    image->sprite = SpriteOf(c.sprite.x, c.sprite.y);
    image->Rect()->SetPivot(c.pivot);
    Canvas::ForceUpdateCanvases();
    const UIRect drawn = image->DrawRect();
    EXPECT_EQ(drawn.min, c.expected.min);
    EXPECT_EQ(drawn.size, c.expected.size);
  }
}

}  // namespace
}  // namespace engine::ui::testing
