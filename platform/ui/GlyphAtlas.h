#pragma once
// Rasterised glyphs packed into atlas textures on first use (white, the alpha is the coverage),
// keyed by font, codepoint and pixel size. A full set of pages is not grown further: the atlas
// empties at the start of the next frame and fills again with what is on screen, because a glyph
// handed out this frame must keep its place until the frame is drawn.

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace engine::ui {

class Font;

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaximumPages = 4;
  static constexpr int kMaximumPixelSize = 256;  // larger text is drawn from this size, scaled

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

  int PageCount() const { return static_cast<int>(pages_.size()); }
  int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  struct Page {
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  bool Pack(int width, int height, int& pageIndex, glm::ivec2& at);
  bool PackInto(Page& page, int width, int height, glm::ivec2& at);

  std::map<std::tuple<int, char32_t, int>, Glyph> glyphs_;
  std::vector<Page> pages_;
  bool full_ = false;
};

}  // namespace engine::ui
