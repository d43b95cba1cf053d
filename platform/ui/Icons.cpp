#include "platform/ui/Icons.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/BakedPictures.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"

namespace engine::ui {

namespace {

constexpr int kPadding = 2;

std::string StyleSheetPath() {
  const std::string font = Font::Locate("fontawesome-webfont.ttf");
  if (!font.empty()) {
    // The system's font folder links to the package's fonts/ folder, which sits beside its css/;
    // a copy in the assets keeps the sheet beside the font.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(font, ec);
    for (const auto& folder : {std::filesystem::path(font).parent_path(), real.parent_path()}) {
      for (const auto& path :
           {folder / "font-awesome.css", folder.parent_path() / "css" / "font-awesome.css"}) {
        if (std::filesystem::exists(path, ec)) return path.string();
      }
    }
  }
  // Debian's fonts-font-awesome installs the sheet in its own folder.
  std::error_code ec;
  const std::filesystem::path packaged("/usr/share/fonts-font-awesome/css/font-awesome.css");
  if (std::filesystem::exists(packaged, ec)) return packaged.string();
  return Font::Locate("font-awesome.css");
}

// ".fa-a:before, .fa-b:before { content: "\f005"; }" gives a and b the codepoint f005.
std::map<std::string, char32_t> ReadNames() {
  std::map<std::string, char32_t> names;
  const std::string path = StyleSheetPath();
  std::ifstream file(path);
  if (path.empty() || !file) {
    Log::Error(
        "icon names unavailable: font-awesome.css is not beside the icon font nor in the font "
        "folders (install the package fonts-font-awesome)");
    return names;
  }
  std::stringstream buffer;
  buffer << file.rdbuf();
  const std::string css = buffer.str();
  // Read rule by rule with plain searches: a regular expression over the whole sheet costs a
  // start-up tens of milliseconds.
  size_t start = 0;
  for (size_t open; (open = css.find('{', start)) != std::string::npos;) {
    const size_t close = css.find('}', open);
    const std::string_view selectors(css.data() + start, open - start);
    const std::string_view body(css.data() + open + 1,
                                (close == std::string::npos ? css.size() : close) - open - 1);
    start = close == std::string::npos ? css.size() : close + 1;
    const size_t content = body.find_first_not_of(" \t\r\n");
    if (content == std::string_view::npos || body.substr(content, 8) != "content:") continue;
    const size_t quote = body.find_first_not_of(" \t\r\n", content + 8);
    if (quote == std::string_view::npos || body.substr(quote, 2) != "\"\\") continue;
    const size_t digits = quote + 2;
    const size_t end = body.find_first_not_of("0123456789abcdefABCDEF", digits);
    if (end == digits || end == std::string_view::npos || body[end] != '"') continue;
    const auto codepoint = static_cast<char32_t>(
        std::stoul(std::string(body.substr(digits, end - digits)), nullptr, 16));
    for (size_t at = 0; (at = selectors.find(".fa-", at)) != std::string_view::npos;) {
      const size_t name = at + 4;
      const size_t nameEnd =
          selectors.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-", name);
      at = name;
      if (nameEnd == name || nameEnd == std::string_view::npos) continue;
      if (selectors.substr(nameEnd, 7) != ":before") continue;
      names[std::string(selectors.substr(name, nameEnd - name))] = codepoint;
    }
  }
  return names;
}

}  // namespace

char32_t Icons::Codepoint(const std::string& name) {
  static const std::map<std::string, char32_t> names = ReadNames();
  auto it = names.find(name);
  return it == names.end() ? 0 : it->second;
}

std::shared_ptr<Sprite> Icons::Glyph(char32_t codepoint, int pixelSize) {
  static std::map<std::pair<char32_t, int>, std::shared_ptr<Sprite>> made;
  const auto key = std::make_pair(codepoint, pixelSize);
  if (auto it = made.find(key); it != made.end()) return it->second;
  // A baked icon needs no font: the font file is opened only for an icon drawn here.
  const std::string bakedKey =
      fmt::format("icon U+{:04X} {}", static_cast<unsigned>(codepoint), pixelSize);
  const engine::Image pixels = BakedPictures::Make(bakedKey, [&] {
    const std::shared_ptr<Font> font = Font::IconFont();
    if (!font) return engine::Image();  // the font's absence is already in the log
    if (!font->HasGlyph(codepoint)) {
      Log::Error("the icon font has no glyph U+{:04X}", static_cast<unsigned>(codepoint));
      return engine::Image();
    }
    const Font::Bitmap bitmap = font->Rasterize(codepoint, static_cast<float>(pixelSize));
    engine::Image drawn(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding,
                        {255, 255, 255, 0});
    for (int row = 0; row < bitmap.height; ++row) {
      for (int x = 0; x < bitmap.width; ++x) {
        const std::uint8_t a = bitmap.coverage[static_cast<size_t>(row) * bitmap.width + x];
        drawn.SetPixel(kPadding + x, kPadding + bitmap.height - 1 - row, {255, 255, 255, a});
      }
    }
    return drawn;
  });
  if (pixels.width == 0) return nullptr;
  auto sprite = GlyphAtlas::Shared().AddSprite(pixels, {});
  made[key] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Icons::Get(const std::string& name, int pixelSize) {
  const char32_t codepoint = Codepoint(name);
  if (!codepoint) {
    Log::Error("no icon named '{}' in the icon font's style sheet", name);
    return nullptr;
  }
  std::shared_ptr<Sprite> sprite = Glyph(codepoint, pixelSize);
  if (!sprite) return nullptr;
  if (sprite->name.empty()) sprite->name = name;
  // Again on every call: an engine clears the registered resources when it ends.
  if (pixelSize == 128) Resources::Add<Sprite>("ui/icons/" + name, sprite);
  return sprite;
}

}  // namespace engine::ui
