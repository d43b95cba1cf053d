// Lines, wrapping, alignment and sizes of texts laid out in the interface font.

#include <gtest/gtest.h>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace engine::ui {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use font without a
  // null check.
  void SetUp() override {
    font = Font::Default();
    ASSERT_TRUE(font) << "the interface font DejaVuSans.ttf (fonts-dejavu-core) is missing";
  }
  // Texts are parsed at size 40, so the expected values below use the font's measures for 40
  // unless a tag changes the size.
  TextLayoutResult Lay(const std::string& text, UIRect rect, bool wrap = true,
                       TextAnchor anchor = TextAnchor::UpperLeft) {
    return TextLayout::Build(*font, RichText::Parse(text, 40), rect, wrap, anchor, 1.0f);
  }
  // The million-wide rect with wrapping off keeps the text on one line, so the extent is its
  // natural width.
  float Width(const std::string& text) { return Lay(text, {{0, 0}, {1e6f, 100}}, false).extent.x; }

  std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, WrapsAfterTheLastSpaceThatFits) {
  const UIRect rect{{0, 0}, {Width("Hello world") + 1.0f, 400}};
  const TextLayoutResult r = Lay("Hello world again", rect);
  ASSERT_EQ(r.lineCount, 2);
  ASSERT_EQ(r.glyphs.size(), 15u);  // spaces are not drawn
  // Five glyphs each for Hello and world put index 10 at the first letter of again, the start of
  // the second line.
  const PlacedGlyph& a = r.glyphs[10];
  EXPECT_EQ(a.codepoint, U'a');
  EXPECT_FLOAT_EQ(a.pen.x, 0.0f);
  EXPECT_NEAR(r.glyphs[0].pen.y - a.pen.y, font->LineHeight(40), 1e-3f);
  // Y grows upwards: the first baseline lies one ascent below the rect's top at 400.
  EXPECT_NEAR(r.glyphs[0].pen.y, 400 - font->Ascent(40), 1e-3f);

  // A word longer than the line breaks inside itself; without wrapping nothing breaks.
  EXPECT_EQ(Lay("Supercalifragilistic", {{0, 0}, {Width("Super") + 1.0f, 400}}).lineCount, 4);
  EXPECT_EQ(Lay("Hello world again", rect, false).lineCount, 1);
  EXPECT_EQ(Lay("a\n\nb", rect).lineCount, 3);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesAndTheBlock) {
  // The rect runs from -500 to 500 and from -100 to 100, so its centre is the origin and a centred
  // line begins at -width / 2.
  const UIRect rect{{-500, -100}, {1000, 200}};
  const float width = Width("Level 12");
  const float height = font->LineHeight(40);
  struct Case {
    TextAnchor anchor;
    float left;  // pen of the first glyph
    float baseline;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, -500, 100 - font->Ascent(40)},
      {TextAnchor::MiddleCenter, -width / 2, height / 2 - font->Ascent(40)},
      {TextAnchor::LowerRight, 500 - width, -100 + height - font->Ascent(40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    const TextLayoutResult r = Lay("Level 12", rect, true, c.anchor);
    EXPECT_NEAR(r.glyphs.front().pen.x, c.left, 1e-3f);
    EXPECT_NEAR(r.glyphs.front().pen.y, c.baseline, 1e-3f);
  }
}

TEST_F(TextLayoutTest, ALargerSizeMakesItsLineTaller) {
  const TextLayoutResult r = Lay("UNLOCK AT\n<size=60>Lv.12</size>", {{0, 0}, {600, 400}});
  ASSERT_EQ(r.lineCount, 2);
  const PlacedGlyph& first = r.glyphs.front();
  // Glyph 8 follows the six of UNLOCK and the two of AT; the space, the line break and the tags
  // take no index.
  const PlacedGlyph& level = r.glyphs[8];
  EXPECT_EQ(level.codepoint, U'L');
  EXPECT_FLOAT_EQ(first.size, 40.0f);
  EXPECT_FLOAT_EQ(level.size, 60.0f);
  // The step between the baselines is what the first line keeps below its baseline plus the larger
  // ascent of the second.
  EXPECT_NEAR(first.pen.y - level.pen.y, font->LineHeight(40) - font->Ascent(40) + font->Ascent(60),
              1e-3f);
  EXPECT_NEAR(r.extent.y, font->LineHeight(40) + font->LineHeight(60), 1e-3f);
}

TEST(FontTest, AMissingFontNamesWhereItLooked) {
  std::string error;
  EXPECT_FALSE(Font::FindFont("NoSuchFont.ttf", &error));
  EXPECT_NE(error.find("NoSuchFont.ttf"), std::string::npos);
  EXPECT_NE(error.find("fonts"), std::string::npos);
}

}  // namespace
}  // namespace engine::ui
