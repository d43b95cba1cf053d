#pragma once
// Places the characters of a text inside a rectangle: lines break at '\n' and, when wrapping,
// after the last space that still fits (a word longer than the line breaks where it must);
// each line is as tall as its largest size times the line spacing, and the block of lines and
// each line align by the anchor. Positions are pens on the baseline in the rectangle's space.

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UIRect.h"

namespace engine::ui {

class Font;

struct PlacedGlyph {
  char32_t codepoint = 0;
  float size = 0.0f;
  glm::vec2 pen{0.0f};
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are not listed
  glm::vec2 extent{0.0f};           // width of the widest line, height of all lines
  int lineCount = 0;
};

class TextLayout {
 public:
  static TextLayoutResult Build(const Font& font, const std::vector<TextRun>& runs,
                                const UIRect& rect, bool wrap, TextAnchor alignment,
                                float lineSpacing);
};

}  // namespace engine::ui
