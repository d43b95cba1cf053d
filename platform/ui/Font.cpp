/*
 * Finds font files, loads them whole into memory and answers layout and drawing questions from
 * them through stb_truetype. Lookup goes from a file name to a path to a loaded font, and the
 * shared fonts are kept for the life of the process. The vertical metrics and the cached glyph
 * advances stay in the font's own units and are scaled to the asked size on each call, so one
 * cache entry serves every size.
 */
#include "platform/ui/Font.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

// Static, so this copy of stb_truetype never clashes with another library's.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine::ui {

namespace {

// The order here is the search order: the first folder holding the file wins, so the assets' copy
// goes before an installed one.
std::vector<std::filesystem::path> FontFolders() {
  std::vector<std::filesystem::path> folders;
  folders.emplace_back(std::filesystem::path(Resources::AssetsDir()) / "fonts");
  if (const char* data = std::getenv("XDG_DATA_HOME")) {
    folders.emplace_back(std::filesystem::path(data) / "fonts");
  }
  if (const char* home = std::getenv("HOME")) {
    folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
  }
  folders.emplace_back("/usr/local/share/fonts");
  folders.emplace_back("/usr/share/fonts");
  folders.emplace_back("/system/fonts");  // Android
  return folders;
}

std::string FolderList() {
  std::string list;
  for (const auto& folder : FontFolders()) list += (list.empty() ? "" : ", ") + folder.string();
  return list;
}

// Only successful loads are remembered. A missing font is searched for again on each call, so one
// installed meanwhile is picked up, while the error is logged once per file name.
std::shared_ptr<Font> SharedFont(const std::string& fileName, const char* package) {
  static std::map<std::string, std::shared_ptr<Font>> loaded;
  static std::map<std::string, bool> reported;
  if (auto it = loaded.find(fileName); it != loaded.end()) return it->second;
  std::string error;
  std::shared_ptr<Font> font = Font::FindFont(fileName, &error);
  if (font) {
    loaded[fileName] = font;
  } else if (!reported[fileName]) {
    reported[fileName] = true;
    Log::Error("{} (install the package {})", error, package);
  }
  return font;
}

}  // namespace

struct Font::Impl {
  // The info below points into these bytes, so they must not be resized or freed while it is in
  // use.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {
  static int nextId = 1;
  // Ids are not reused within a process, so the glyph atlas can key on them without mixing up a
  // destroyed font and a later one.
  id_ = nextId++;
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  // The file was opened at its end, so the position is its size; -1 stands for a file that did not
  // open.
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
  if (size < 0) {
    if (error) *error = "font file '" + path + "' cannot be read";
    return nullptr;
  }
  // The constructor is private, which make_shared cannot reach.
  std::shared_ptr<Font> font(new Font());
  // In one read: a font is hundreds of kilobytes, and a character at a time took milliseconds.
  font->impl_->data.resize(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(font->impl_->data.data()), size)) {
    if (error) *error = "font file '" + path + "' cannot be read";
    return nullptr;
  }
  const unsigned char* bytes = font->impl_->data.data();
  // An empty file is turned away before stb_truetype reads any byte. Index 0 picks the first font
  // when the file is a collection.
  const int offset = font->impl_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&font->impl_->info, bytes, offset)) {
    if (error) *error = "font file '" + path + "' is no TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&font->impl_->info, &font->ascent_, &font->descent_, &font->lineGap_);
  font->path_ = path;
  return font;
}

// Tries each folder's top level before walking its subfolders. The error_code overloads keep an
// unreadable folder from throwing: an error ends the walk of that folder and the search goes on
// with the next.
std::string Font::Locate(const std::string& fileName) {
  std::error_code ec;
  for (const auto& folder : FontFolders()) {
    if (!std::filesystem::is_directory(folder, ec)) continue;
    if (std::filesystem::exists(folder / fileName, ec)) return (folder / fileName).string();
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().filename() == fileName) return it->path().string();
    }
  }
  return {};
}

std::shared_ptr<Font> Font::FindFont(const std::string& fileName, std::string* error) {
  const std::string path = Locate(fileName);
  if (path.empty()) {
    if (error)
      *error = "font '" + fileName + "' is in none of the font folders (" + FolderList() + ")";
    return nullptr;
  }
  return FromFile(path, error);
}

std::shared_ptr<Font> Font::Default() {
  return SharedFont("DejaVuSans.ttf", "fonts-dejavu-core");
}

std::shared_ptr<Font> Font::IconFont() {
  return SharedFont("fontawesome-webfont.ttf", "fonts-font-awesome");
}

float Font::Scale(float size) const {
  // Pixels per font unit: with a 2048-unit em, size 40 gives 40 / 2048, so an advance of 1024
  // units becomes 20.
  return stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

// Filled on first use, also for characters the font lacks, which get index 0. Entries are never
// erased and an unordered_map does not move them, so the reference holds as long as the font.
// Being const does not make this read-only: the cache is written.
const Font::GlyphMetrics& Font::Metrics(char32_t codepoint) const {
  auto it = metrics_.find(codepoint);
  if (it != metrics_.end()) return it->second;
  GlyphMetrics m;
  m.index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  int leftBearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, m.index, &m.advance, &leftBearing);
  return metrics_.emplace(codepoint, m).first->second;
}

float Font::Ascent(float size) const {
  return ascent_ * Scale(size);
}
float Font::Descent(float size) const {
  return descent_ * Scale(size);
}
float Font::LineHeight(float size) const {
  // Descent is negative, so subtracting it adds its depth: 1900, -500 and no gap make 2400 units.
  return (ascent_ - descent_ + lineGap_) * Scale(size);
}

float Font::Advance(char32_t codepoint, float size) const {
  return Metrics(codepoint).advance * Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  // Without either kerning table there is nothing to look up, which spares both glyph searches.
  if (!impl_->info.kern && !impl_->info.gpos) return 0.0f;
  return stbtt_GetGlyphKernAdvance(&impl_->info, Metrics(left).index, Metrics(right).index) *
         Scale(size);
}

bool Font::HasGlyph(char32_t codepoint) const {
  // Index 0 is TrueType's glyph for missing characters.
  return Metrics(codepoint).index != 0;
}

Font::Bitmap Font::Rasterize(char32_t codepoint, float pixelSize) const {
  Bitmap bitmap;
  const float scale = Scale(pixelSize);
  const int glyph = Metrics(codepoint).index;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  bitmap.width = x1 - x0;
  bitmap.height = y1 - y0;
  // A space has an empty box. A fresh bitmap is returned so that both sizes are 0, not just one of
  // them.
  if (bitmap.width <= 0 || bitmap.height <= 0) return {};
  // stb_truetype's boxes are y down from the baseline.
  bitmap.left = x0;
  // The box's lower edge with its sign turned: y1 = 5 means five pixels below the baseline, so
  // bottom is -5.
  bitmap.bottom = -y1;
  bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
  stbtt_MakeGlyphBitmap(&impl_->info, bitmap.coverage.data(), bitmap.width, bitmap.height,
                        bitmap.width, scale, scale, glyph);
  return bitmap;
}

}  // namespace engine::ui
