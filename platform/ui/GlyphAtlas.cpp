/*
 * Packs glyph and sprite pictures into shared pages and remembers where each glyph went. On the
 * first page glyph shelves grow up from the bottom and kept sprites grow down from the top, and
 * the page's limit marks where the two must not cross. A glyph that finds no room sets a flag, and
 * the next BeginFrame empties the glyph areas and raises the generation. BeginFrame therefore has
 * to run before the frame's first Find, since it invalidates all glyph pointers and places given
 * out earlier.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"

namespace engine::ui {

namespace {
constexpr int kGap = 1;  // empty pixels around each picture so filtering never bleeds
constexpr int kWhiteSize = 4;
}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() {
  // The first page must exist before AddSprite, which packs into it.
  pages_.push_back(NewPage());
  const auto white =
      AddSprite(engine::Image(kWhiteSize, kWhiteSize, {255, 255, 255, 255}), "white");
  // The middle of the block, so filtering only ever reads white.
  const glm::vec2 centre = glm::vec2(white->rect.x, white->rect.y) + kWhiteSize * 0.5f;
  // Zero size, so every corner of a flat shape reads the same point. The block lands at (1, 1019),
  // which puts its centre at (3, 1021).
  whiteUv_ = {centre / static_cast<float>(kPageSize), glm::vec2(0.0f)};
}

GlyphAtlas::Page GlyphAtlas::NewPage() {
  Page page;
  page.texture =
      std::make_shared<Texture>(engine::Image(kPageSize, kPageSize, {255, 255, 255, 0}), true);
  return page;
}

void GlyphAtlas::Blit(Page& page, glm::ivec2 at, const engine::Image& pixels) {
  engine::Image& target = page.texture->MutablePixels();
  // Row by row, clipped to the page.
  const int left = std::max(0, -at.x), right = std::min(pixels.width, target.width - at.x);
  for (int y = std::max(0, -at.y); y < pixels.height && at.y + y < target.height; ++y) {
    if (left >= right) break;
    const size_t from = (static_cast<size_t>(y) * pixels.width + left) * 4;
    const size_t to = (static_cast<size_t>(at.y + y) * target.width + at.x + left) * 4;
    std::memcpy(target.rgba.data() + to, pixels.rgba.data() + from,
                static_cast<size_t>(right - left) * 4);
  }
  page.texture->Changed();
}

std::shared_ptr<Sprite> GlyphAtlas::AddSprite(const engine::Image& pixels, std::string name) {
  Page& page = pages_.front();
  const int width = pixels.width + 2 * kGap, height = pixels.height + 2 * kGap;
  // Packed as if from the bottom of a page turned upside down: y counts down from the top.
  glm::ivec2 at;
  int keptHeight = keptHeight_;
  // Sprites may come down as far as the glyph shelves now reach: with nextY at 300 there is room
  // for 724 rows.
  const int room = kPageSize - page.nextY;
  if (width <= kPageSize && PackInto(keptShelves_, keptHeight, room, width, height, at)) {
    keptHeight_ = keptHeight;
    // New glyph shelves now stop below the sprites. The limit never falls under nextY, so shelves
    // already open stay valid.
    page.limit = kPageSize - keptHeight_;
    // Turns the distance from the top into a bottom-up row, inside the gap: 1024 - 0 - 6 + 1 =
    // 1019 for the white block.
    const glm::ivec2 origin(at.x + kGap, kPageSize - at.y - height + kGap);
    Blit(page, origin, pixels);
    auto sprite = Sprite::FromTexture(page.texture, std::move(name));
    sprite->rect = {origin.x, origin.y, pixels.width, pixels.height};
    return sprite;
  }
  return Sprite::FromTexture(std::make_shared<Texture>(pixels, true), std::move(name));
}

bool GlyphAtlas::Owns(const Texture* texture) const {
  for (const Page& page : pages_) {
    if (page.texture.get() == texture) return true;
  }
  return false;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const Font& font, char32_t codepoint, int pixelSize) {
  // Larger sizes share the entry of the largest one, so the caller has to scale it up.
  pixelSize = std::clamp(pixelSize, 1, kMaximumPixelSize);
  const auto key = std::make_tuple(font.Id(), codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  const Font::Bitmap bitmap = font.Rasterize(codepoint, static_cast<float>(pixelSize));
  Glyph glyph;
  // A glyph without pixels skips packing but is still cached with a null page, so a space is not
  // rasterised again.
  if (bitmap.width > 0 && bitmap.height > 0) {
    int pageIndex = 0;
    glm::ivec2 at;
    // A failure is not cached, so the glyph is tried again at the next call; the flag limits the
    // warning to one until the pages are emptied.
    if (!Pack(bitmap.width + 2 * kGap, bitmap.height + 2 * kGap, pageIndex, at)) {
      if (!full_) Log::Warning("glyph atlas full; its glyphs are packed again next frame");
      full_ = true;
      return nullptr;
    }
    // Bitmap rows run top down, the texture's bottom up.
    engine::Image pixels(bitmap.width, bitmap.height);
    for (int row = 0; row < bitmap.height; ++row) {
      for (int x = 0; x < bitmap.width; ++x) {
        const std::uint8_t a = bitmap.coverage[static_cast<size_t>(row) * bitmap.width + x];
        pixels.SetPixel(x, bitmap.height - 1 - row, {255, 255, 255, a});
      }
    }
    Page& page = pages_[pageIndex];
    const glm::ivec2 origin = at + kGap;
    Blit(page, origin, pixels);
    glyph.page = page.texture;
    glyph.uvMin = glm::vec2(origin) / static_cast<float>(kPageSize);
    glyph.uvMax =
        glm::vec2(origin + glm::ivec2(bitmap.width, bitmap.height)) / static_cast<float>(kPageSize);
    glyph.offset = {bitmap.left, bitmap.bottom};
    glyph.size = {bitmap.width, bitmap.height};
  }
  // The pointer survives later insertions, as unordered_map does not move its elements, but not
  // the clearing in BeginFrame.
  return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::BeginFrame() {
  if (!full_) return;
  full_ = false;
  ++generation_;
  glyphs_.clear();
  for (Page& page : pages_) {
    engine::Image& pixels = page.texture->MutablePixels();
    // Rows from the limit up hold the kept sprites and must stay; on the other pages the limit is
    // the full height.
    for (int y = 0; y < page.limit; ++y) {
      for (int x = 0; x < kPageSize; ++x) pixels.SetPixel(x, y, {255, 255, 255, 0});
    }
    page.texture->Changed();
    page.shelves.clear();
    page.nextY = 0;
  }
}

bool GlyphAtlas::Pack(int width, int height, int& pageIndex, glm::ivec2& at) {
  if (width > kPageSize || height > kPageSize) return false;
  for (size_t i = 0; i < pages_.size(); ++i) {
    Page& page = pages_[i];
    if (PackInto(page.shelves, page.nextY, page.limit, width, height, at)) {
      pageIndex = static_cast<int>(i);
      return true;
    }
  }
  if (static_cast<int>(pages_.size()) >= kMaximumPages) return false;
  pages_.push_back(NewPage());
  pageIndex = static_cast<int>(pages_.size()) - 1;
  // Taken only after push_back, which may move the pages and would leave an earlier reference
  // dangling.
  Page& page = pages_.back();
  return PackInto(page.shelves, page.nextY, page.limit, width, height, at);
}

bool GlyphAtlas::PackInto(std::vector<Shelf>& shelves, int& nextY, int limit, int width, int height,
                          glm::ivec2& at) {
  // Shelves: a picture goes on the first shelf tall enough (but not far too tall) with room.
  for (Shelf& shelf : shelves) {
    // A shelf 40 high takes heights 30 to 40; a lower picture would waste too much of it.
    if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.x + width <= kPageSize) {
      at = {shelf.x, shelf.y};
      shelf.x += width;
      return true;
    }
  }
  // Nothing has been changed when this fails, so the caller can go on to another page.
  if (nextY + height > limit) return false;
  // The shelf's x is its next free column, so it starts after this picture.
  shelves.push_back({nextY, height, width});
  at = {0, nextY};
  nextY += height;
  return true;
}

}  // namespace engine::ui
