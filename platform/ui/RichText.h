#pragma once
// The rich-text markup of interface texts: <size=N>...</size> draws the enclosed text at size N
// (nesting allowed). A tag that does not read as one (an unknown name, a size that is no
// positive number, a closing tag with nothing open) stays in the text as written, so a typo
// shows on screen instead of swallowing the text.

#include <string>
#include <vector>

namespace engine::ui {

struct TextRun {
  std::u32string text;
  float size = 0.0f;

  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  // Runs of equal size in order; with rich off the whole text is one run.
  static std::vector<TextRun> Parse(const std::string& utf8, float baseSize, bool rich = true);
  // Invalid bytes become U+FFFD.
  static std::u32string DecodeUtf8(const std::string& utf8);
};

}  // namespace engine::ui
