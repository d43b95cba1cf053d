#pragma once
// A TrueType font read through stb_truetype: metrics for laying text out and coverage bitmaps of
// single glyphs. Sizes are the em size (a size of 40 draws a 40-unit em). The font files are
// looked up at run time, first in the assets' fonts folder, then in the system font folders;
// the interface's text font is DejaVu Sans (fonts-dejavu-core), its icon font is Font Awesome
// (fonts-font-awesome).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null, with the reason in error, when the file cannot be read or is no TrueType font.
  static std::shared_ptr<Font> FromFile(const std::string& path, std::string* error);
  // A font file by name ("DejaVuSans.ttf"); null, with a message naming the folders searched and
  // the package to install, when it is nowhere.
  static std::shared_ptr<Font> FindFont(const std::string& fileName, std::string* error);
  // The full path of a file in the assets' fonts folder or a system font folder, or empty.
  static std::string Locate(const std::string& fileName);

  // Shared fonts, loaded once; null (with one logged error) when the file is missing.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> IconFont();

  int Id() const { return id_; }
  const std::string& Path() const { return path_; }

  float Ascent(float size) const;   // above the baseline, positive
  float Descent(float size) const;  // below the baseline, negative
  float LineHeight(float size) const;
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  bool HasGlyph(char32_t codepoint) const;

  struct Bitmap {
    int width = 0;
    int height = 0;
    // The bitmap's lower-left corner from the pen on the baseline, in pixels, y up.
    int left = 0;
    int bottom = 0;
    std::vector<std::uint8_t> coverage;  // rows from the top down, as stb_truetype writes them
  };
  Bitmap Rasterize(char32_t codepoint, float pixelSize) const;

 private:
  Font();
  struct Impl;
  struct GlyphMetrics {
    int index = 0;
    int advance = 0;
  };
  const GlyphMetrics& Metrics(char32_t codepoint) const;
  float Scale(float size) const;

  std::unique_ptr<Impl> impl_;
  std::string path_;
  int id_ = 0;
  int ascent_ = 0;
  int descent_ = 0;
  int lineGap_ = 0;
  mutable std::unordered_map<char32_t, GlyphMetrics> metrics_;
};

}  // namespace engine::ui
