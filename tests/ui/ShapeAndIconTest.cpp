// Code-drawn shapes and font icons: opaque where the shape is, clear where it is not.

#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ShapeSprites.h"

namespace engine::ui {
namespace {

// A pixel of the sprite, wherever it sits on its texture.
int AlphaAt(const Sprite& sprite, int x, int y) {
  return sprite.texture->Pixels()
      .Pixel(static_cast<int>(sprite.rect.x) + x, static_cast<int>(sprite.rect.y) + y)
      .a;
}

struct ShapeCase {
  const char* name;
  std::shared_ptr<Sprite> sprite;
  std::vector<glm::ivec2> solid, clear;
};

TEST(ShapeSpritesTest, ShapesCoverWhatTheirGeometrySays) {
  const ShapeCase cases[] = {
      {"circle", ShapeSprites::Circle(64), {{32, 32}, {32, 3}, {3, 32}}, {{1, 1}, {62, 62}}},
      {"ring", ShapeSprites::Ring(64, 8), {{32, 5}, {58, 32}}, {{32, 32}, {1, 1}}},
      {"rounded rectangle",
       ShapeSprites::RoundedRect(100, 60, 20),
       {{50, 30}, {3, 30}, {50, 57}},
       {{1, 1}, {98, 58}}},
      {"outlined rectangle",
       ShapeSprites::RoundedRect(100, 60, 20, 6),
       {{50, 3}, {3, 30}},
       {{50, 30}, {1, 1}}},
      // Points up: the top tip is filled, the space between the two upper points is not.
      {"star", ShapeSprites::Star(64), {{32, 32}, {32, 58}}, {{20, 58}, {1, 1}}},
      {"arrow", ShapeSprites::Arrow(64, 32), {{10, 16}, {60, 16}, {37, 4}}, {{10, 4}, {60, 4}}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.sprite && c.sprite->texture);
    for (glm::ivec2 p : c.solid) EXPECT_GT(AlphaAt(*c.sprite, p.x, p.y), 200) << p.x << "," << p.y;
    for (glm::ivec2 p : c.clear) EXPECT_LT(AlphaAt(*c.sprite, p.x, p.y), 40) << p.x << "," << p.y;
  }
}

TEST(ShapeSpritesTest, ShapesShareTheInterfaceSheet) {
  const auto circle = ShapeSprites::Circle(64);
  const auto star = ShapeSprites::Star(64);
  // Asked for again, the same picture; other parameters, another.
  EXPECT_EQ(ShapeSprites::Circle(64), circle);
  EXPECT_NE(ShapeSprites::Circle(65), circle);
  EXPECT_EQ(circle->texture, star->texture);
  EXPECT_TRUE(GlyphAtlas::Shared().Owns(circle->texture.get()));
  // Side by side, never on top of each other.
  const glm::vec4 a = circle->rect, b = star->rect;
  EXPECT_TRUE(a.x + a.z <= b.x || b.x + b.z <= a.x || a.y + a.w <= b.y || b.y + b.w <= a.y);
}

TEST(ShapeSpritesTest, RoundedRectanglesStretchByTheirCorners) {
  const auto sprite = ShapeSprites::RoundedRect(128, 128, 32);
  EXPECT_EQ(sprite->border, glm::vec4(33));
  ShapeSprites::RegisterStandard();
  EXPECT_TRUE(Resources::Load<Sprite>("ui/shapes/rounded"));
  EXPECT_TRUE(Resources::Load<Sprite>("ui/shapes/star"));
}

TEST(IconsTest, NamedIconsComeFromTheIconFont) {
  EXPECT_EQ(Icons::Codepoint("star"), U'\uf005');
  EXPECT_EQ(Icons::Codepoint("cog"), U'\uf013');
  EXPECT_EQ(Icons::Codepoint("gear"), U'\uf013');  // an alias sharing the rule
  EXPECT_EQ(Icons::Codepoint("no-such-icon"), 0u);

  const auto star = Icons::Get("star", 64);
  ASSERT_TRUE(star);
  const glm::ivec2 size(star->Size());
  EXPECT_GT(size.y, 50);
  EXPECT_GT(AlphaAt(*star, size.x / 2, size.y / 2), 200);
  EXPECT_EQ(AlphaAt(*star, 0, 0), 0);
  EXPECT_EQ(Icons::Get("star", 64), star);  // made once
  EXPECT_FALSE(Icons::Get("no-such-icon"));
}

}  // namespace
}  // namespace engine::ui
