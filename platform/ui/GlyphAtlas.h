#pragma once
// The interface's shared texture sheets: rasterised glyphs packed on first use, keyed by font,
// codepoint and pixel size, and the code-drawn sprites (shapes, icons, a white block for flat
// colours) kept for good at the top of the first page. Everything on them is white with the
// coverage in alpha, so images and texts from one page draw in one batch.
//
// Full pages are not grown further: the glyphs (not the kept sprites) are dropped at the start
// of the next frame and packed again with what is on screen, because a glyph handed out this
// frame must keep its place until the frame is drawn.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIRect.h"

namespace engine::ui {

class Font;

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaximumPages = 4;
  static constexpr int kMaximumPixelSize = 256;  // larger text is drawn from this size, scaled

  // One per process: the code-drawn sprites outlive any one engine.
  static GlyphAtlas& Shared();

  struct Glyph {
    std::shared_ptr<Texture> page;  // null for a glyph without pixels (a space)
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 offset{0.0f};  // lower-left corner from the pen, pixels
    glm::vec2 size{0.0f};    // pixels
  };

  // Null only when every page is full (the glyph then shows from the next frame on).
  const Glyph* Find(const Font& font, char32_t codepoint, int pixelSize);
  void BeginFrame();
  // Grows whenever the glyphs are dropped to be packed again: a glyph's place found before is
  // then no longer its place.
  std::uint64_t Generation() const { return generation_; }

  // Keeps a white-on-clear picture on the first page for good; when it has no room left, the
  // sprite gets a texture of its own (and draws in a batch of its own).
  std::shared_ptr<Sprite> AddSprite(const engine::Image& pixels, std::string name);
  bool Owns(const Texture* texture) const;
  // Flat colours draw from a white block of the first page.
  const std::shared_ptr<Texture>& WhitePage() const { return pages_.front().texture; }
  UIRect WhiteUv() const { return whiteUv_; }

  int PageCount() const { return static_cast<int>(pages_.size()); }
  int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

 private:
  GlyphAtlas();

  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  struct Page {
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
    int limit = kPageSize;  // glyph rows end here; the kept sprites sit above on page 0
  };
  struct KeyHash {
    size_t operator()(const std::tuple<int, char32_t, int>& k) const {
      return (static_cast<size_t>(std::get<0>(k)) * 0x9E3779B1u) ^
             (static_cast<size_t>(std::get<1>(k)) << 8) ^ static_cast<size_t>(std::get<2>(k));
    }
  };
  static Page NewPage();
  bool Pack(int width, int height, int& pageIndex, glm::ivec2& at);
  static bool PackInto(std::vector<Shelf>& shelves, int& nextY, int limit, int width, int height,
                       glm::ivec2& at);
  static void Blit(Page& page, glm::ivec2 at, const engine::Image& pixels);

  std::unordered_map<std::tuple<int, char32_t, int>, Glyph, KeyHash> glyphs_;
  std::vector<Page> pages_;
  // Kept sprites: shelves counted down from the top of page 0.
  std::vector<Shelf> keptShelves_;
  int keptHeight_ = 0;
  UIRect whiteUv_;
  bool full_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace engine::ui
