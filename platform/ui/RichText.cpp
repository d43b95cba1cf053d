/*
 * Decodes UTF-8 and splits marked-up text into runs of one size. Parse collects characters in a
 * pending buffer and keeps a stack of open sizes; a valid tag flushes the buffer at the current
 * size before it changes the stack. Append drops empty text and joins neighbours of equal size.
 */
#include "platform/ui/RichText.h"

#include <charconv>

namespace engine::ui {

namespace {

void Append(std::vector<TextRun>& runs, const std::u32string& text, float size) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().size == size) {
    runs.back().text += text;
  } else {
    runs.push_back({text, size});
  }
}

// "<size=N>" starting at begin; N is a positive number. Sets end to one past '>'.
bool ReadSizeTag(const std::u32string& text, size_t begin, float& size, size_t& end) {
  static const std::u32string kOpen = U"<size=";
  if (text.compare(begin, kOpen.size(), kOpen) != 0) return false;
  const size_t close = text.find(U'>', begin + kOpen.size());
  if (close == std::u32string::npos) return false;
  std::string number;
  for (size_t i = begin + kOpen.size(); i < close; ++i) {
    // Keeps the narrowing to char below lossless.
    if (text[i] > 0x7f) return false;
    number.push_back(static_cast<char>(text[i]));
  }
  float value = 0.0f;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The number must fill the tag up to '>', so "20px" fails; the negated comparison also rejects
  // NaN.
  if (ec != std::errc() || ptr != number.data() + number.size() || !(value > 0.0f)) return false;
  size = value;
  end = close + 1;
  return true;
}

}  // namespace

std::u32string RichText::DecodeUtf8(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    int length = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xe  ? 3
                 : (c >> 3) == 0x1e ? 4
                                    : 0;
    char32_t codepoint = length == 1   ? c
                         : length == 2 ? c & 0x1f
                         : length == 3 ? c & 0x0f
                                       : c & 0x07;
    // The length is checked first and a bad byte ends the loop, so no read passes the end of the
    // string.
    bool valid = length > 0 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xc0) == 0x80;
      // Six bits per following byte: E2 82 AC gives 2, then 130, then 8364 (U+20AC).
      codepoint = (codepoint << 6) | (next & 0x3f);
    }
    if (!valid) {
      out.push_back(U'\uFFFD');
      // Skips one byte, not the presumed length: in E2 82 41 the first two bytes each give U+FFFD
      // and the 'A' survives.
      ++i;
      continue;
    }
    out.push_back(codepoint);
    i += length;
  }
  return out;
}

std::vector<TextRun> RichText::Parse(const std::string& utf8, float baseSize, bool rich) {
  const std::u32string text = DecodeUtf8(utf8);
  std::vector<TextRun> runs;
  if (!rich) {
    Append(runs, text, baseSize);
    return runs;
  }
  static const std::u32string kClose = U"</size>";
  // The base size at the bottom is never popped, so back() is valid throughout. An unclosed size
  // lasts to the end of the text.
  std::vector<float> sizes{baseSize};
  std::u32string pending;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == U'<') {
      float size = 0.0f;
      size_t end = 0;
      if (ReadSizeTag(text, i, size, end)) {
        Append(runs, pending, sizes.back());
        pending.clear();
        sizes.push_back(size);
        i = end;
        continue;
      }
      if (sizes.size() > 1 && text.compare(i, kClose.size(), kClose) == 0) {
        Append(runs, pending, sizes.back());
        pending.clear();
        sizes.pop_back();
        i += kClose.size();
        continue;
      }
    }
    pending.push_back(text[i]);
    ++i;
  }
  Append(runs, pending, sizes.back());
  return runs;
}

}  // namespace engine::ui
