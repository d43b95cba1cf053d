#include "platform/ui/GlyphAtlas.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"

namespace engine::ui {

namespace {
constexpr int kGap = 1;  // empty pixels around each glyph so filtering never bleeds
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const Font& font, char32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaximumPixelSize);
  const auto key = std::make_tuple(font.Id(), codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  const Font::Bitmap bitmap = font.Rasterize(codepoint, static_cast<float>(pixelSize));
  Glyph glyph;
  if (bitmap.width > 0 && bitmap.height > 0) {
    int pageIndex = 0;
    glm::ivec2 at;
    if (!Pack(bitmap.width + 2 * kGap, bitmap.height + 2 * kGap, pageIndex, at)) {
      if (!full_) Log::Warning("glyph atlas full; it is rebuilt next frame");
      full_ = true;
      return nullptr;
    }
    Page& page = pages_[pageIndex];
    engine::Image& pixels = page.texture->MutablePixels();
    const glm::ivec2 origin = at + kGap;
    // Bitmap rows run top down, the texture's bottom up.
    for (int row = 0; row < bitmap.height; ++row) {
      const int y = origin.y + bitmap.height - 1 - row;
      for (int x = 0; x < bitmap.width; ++x) {
        const std::uint8_t a = bitmap.coverage[static_cast<size_t>(row) * bitmap.width + x];
        pixels.SetPixel(origin.x + x, y, {255, 255, 255, a});
      }
    }
    page.texture->Changed();
    glyph.page = page.texture;
    glyph.uvMin = glm::vec2(origin) / static_cast<float>(kPageSize);
    glyph.uvMax =
        glm::vec2(origin + glm::ivec2(bitmap.width, bitmap.height)) / static_cast<float>(kPageSize);
    glyph.offset = {bitmap.left, bitmap.bottom};
    glyph.size = {bitmap.width, bitmap.height};
  }
  return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::BeginFrame() {
  if (!full_) return;
  full_ = false;
  glyphs_.clear();
  for (Page& page : pages_) {
    page.texture->MutablePixels() = engine::Image(kPageSize, kPageSize, {255, 255, 255, 0});
    page.texture->Changed();
    page.shelves.clear();
    page.nextY = 0;
  }
}

bool GlyphAtlas::Pack(int width, int height, int& pageIndex, glm::ivec2& at) {
  if (width > kPageSize || height > kPageSize) return false;
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (PackInto(pages_[i], width, height, at)) {
      pageIndex = static_cast<int>(i);
      return true;
    }
  }
  if (static_cast<int>(pages_.size()) >= kMaximumPages) return false;
  Page page;
  page.texture =
      std::make_shared<Texture>(engine::Image(kPageSize, kPageSize, {255, 255, 255, 0}), true);
  pages_.push_back(std::move(page));
  pageIndex = static_cast<int>(pages_.size()) - 1;
  return PackInto(pages_.back(), width, height, at);
}

bool GlyphAtlas::PackInto(Page& page, int width, int height, glm::ivec2& at) {
  // Shelves: a glyph goes on the first shelf tall enough (but not far too tall) with room left.
  for (Shelf& shelf : page.shelves) {
    if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.x + width <= kPageSize) {
      at = {shelf.x, shelf.y};
      shelf.x += width;
      return true;
    }
  }
  if (page.nextY + height > kPageSize) return false;
  page.shelves.push_back({page.nextY, height, width});
  at = {0, page.nextY};
  page.nextY += height;
  return true;
}

}  // namespace engine::ui
