/*
 * Lays text out in two passes. The first walks all runs with one pen, splitting them into lines
 * whose positions start at zero. The second measures the lines, sums their heights and only then
 * places glyphs from the top down, since vertical alignment needs the total height first.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace engine::ui {

namespace {

struct Item {
  char32_t codepoint;
  float size;
  float x;  // pen within the line
  float advance;
};

struct Line {
  std::vector<Item> items;
  float width = 0.0f;  // to the end of the last character that is not a space
  float maxSize = 0.0f;
};

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

// Trailing spaces do not widen a line, so right-aligned text ends at its last visible character.
// An empty line takes the fallback size and so keeps its height.
void Measure(Line& line, float fallbackSize) {
  line.width = 0.0f;
  line.maxSize = 0.0f;
  for (const Item& item : line.items) {
    line.maxSize = std::max(line.maxSize, item.size);
    if (!IsSpace(item.codepoint)) line.width = std::max(line.width, item.x + item.advance);
  }
  if (line.maxSize <= 0.0f) line.maxSize = fallbackSize;
}

}  // namespace

TextLayoutResult TextLayout::Build(const Font& font, const std::vector<TextRun>& runs,
                                   const UIRect& rect, bool wrap, TextAnchor alignment,
                                   float lineSpacing) {
  std::vector<Line> lines(1);
  float baseSize = runs.empty() ? 0.0f : runs.front().size;
  float x = 0.0f;
  char32_t previous = 0;
  float previousSize = 0.0f;
  for (const TextRun& run : runs) {
    for (char32_t c : run.text) {
      if (c == U'\n') {
        lines.emplace_back();
        x = 0.0f;
        // Stops kerning from pairing characters across the line break.
        previous = 0;
        continue;
      }
      if (c == U'\r') continue;
      float advance = font.Advance(c, run.size);
      if (previous && previousSize == run.size) x += font.Kerning(previous, c, run.size);
      Line& line = lines.back();
      // Spaces may hang past the edge without breaking, and a line takes at least one character,
      // so even a very narrow rectangle makes progress.
      if (wrap && !IsSpace(c) && !line.items.empty() && x + advance > rect.size.x) {
        // Break after the last space of the line, or right here inside a too-long word.
        auto space = std::find_if(line.items.rbegin(), line.items.rend(),
                                  [](const Item& item) { return IsSpace(item.codepoint); });
        Line next;
        if (space != line.items.rend()) {
          auto firstMoved = space.base();
          // Start of the word to carry over. With advances of 20 and width 100, "aaa bbb"
          // overflows at the second b with x = 100; the first b moves from 80 to 0, x becomes 20
          // and the second b follows there. If the space was last, nothing moves and x becomes 0.
          const float shift = firstMoved != line.items.end() ? firstMoved->x : x;
          for (auto it = firstMoved; it != line.items.end(); ++it) {
            next.items.push_back({it->codepoint, it->size, it->x - shift, it->advance});
          }
          line.items.erase(firstMoved, line.items.end());
          x -= shift;
        } else {
          x = 0.0f;
        }
        // May reallocate the lines, so the reference taken above must not be used after this.
        lines.push_back(std::move(next));
      }
      lines.back().items.push_back({c, run.size, x, advance});
      x += advance;
      previous = c;
      previousSize = run.size;
    }
  }

  TextLayoutResult result;
  float height = 0.0f;
  for (Line& line : lines) {
    Measure(line, baseSize);
    height += font.LineHeight(line.maxSize) * lineSpacing;
    result.extent.x = std::max(result.extent.x, line.width);
  }
  result.extent.y = height;
  result.lineCount = static_cast<int>(lines.size());

  const glm::vec2 align = AnchorFraction(alignment);
  // Shares out the spare height by the anchor: with 60 to spare, the block starts 0, 30 or 60
  // below the top for upper, middle and lower. Text taller than the rectangle makes this negative,
  // so middle text overflows both ends equally.
  float top = rect.Max().y - (rect.size.y - height) * (1.0f - align.y);
  for (const Line& line : lines) {
    const float baseline = top - font.Ascent(line.maxSize);
    const float left = rect.min.x + (rect.size.x - line.width) * align.x;
    for (const Item& item : line.items) {
      if (IsSpace(item.codepoint)) continue;
      result.glyphs.push_back({item.codepoint, item.size, {left + item.x, baseline}});
    }
    // The spacing factor scales the step but not the ascent, so extra spacing falls below each
    // line.
    top -= font.LineHeight(line.maxSize) * lineSpacing;
  }
  return result;
}

}  // namespace engine::ui
