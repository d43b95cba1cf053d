// The <size=N> markup, including what is not markup.

#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

namespace engine::ui {
namespace {

// Checks how marked-up text is split into runs of one size each, and how UTF-8 bytes become code
// points.
struct MarkupCase {
  const char* text;
  std::vector<TextRun> runs;
};

TEST(RichTextTest, SizeTagsSplitTheTextIntoRuns) {
  // The base size of 40 applies outside the tags. Tags nest: in the a to e case, closing the 10
  // returns to 20 for "d", and closing the 20 returns to 40 for "e".
  const MarkupCase cases[] = {
      {"plain", {{U"plain", 40}}},
      // The shop's level requirement.
      {"UNLOCK AT\n<size=60>Lv.12</size>", {{U"UNLOCK AT\n", 40}, {U"Lv.12", 60}}},
      {"a<size=20>b<size=10>c</size>d</size>e",
       {{U"a", 40}, {U"b", 20}, {U"c", 10}, {U"d", 20}, {U"e", 40}}},
      {"<size=12.5>x</size>", {{U"x", 12.5f}}},
      {"<size=60>open to the end", {{U"open to the end", 60}}},
      // Not markup: kept as written.
      {"a</size>b", {{U"a</size>b", 40}}},
      {"<size=big>x</size>", {{U"<size=big>x</size>", 40}}},
      {"<size=0>x", {{U"<size=0>x", 40}}},
      {"<size=-5>x", {{U"<size=-5>x", 40}}},
      {"<b>bold</b> <size=60", {{U"<b>bold</b> <size=60", 40}}},
      {"", {}},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RichText::Parse(c.text, 40), c.runs);
  }
}

TEST(RichTextTest, OffMeansTheTagsAreText) {
  EXPECT_EQ(RichText::Parse("<size=60>x</size>", 40, false),
            (std::vector<TextRun>{{U"<size=60>x</size>", 40}}));
}

TEST(RichTextTest, Utf8DecodesAndBadBytesShowAsReplacement) {
  EXPECT_EQ(RichText::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
            std::u32string(U"a\u00e9\u20ac\U0001F600"));
  // \xC3 opens a two-byte sequence, but z cannot continue it, so only \xC3 is replaced and z
  // survives. \xFF can never occur in UTF-8.
  EXPECT_EQ(RichText::DecodeUtf8("a\xC3z\xFF"), std::u32string(U"a\uFFFDz\uFFFD"));
}

}  // namespace
}  // namespace engine::ui
