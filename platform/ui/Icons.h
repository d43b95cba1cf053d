#pragma once
// Icon sprites from the Font Awesome font: white glyphs on clear, centred, to tint with an
// image's colour. Names are those of the font's style sheet ("star", "cog", "volume-up"), read
// at run time from font-awesome.css beside the font (the assets' fonts folder or the system's
// fonts-font-awesome folder). A sprite is made once per name and size and registered as the
// resource "ui/icons/<name>" (the 128-pixel one), so templates can name it once made.

#include <memory>
#include <string>

#include "platform/render/Sprite.h"

namespace engine::ui {

class Icons {
 public:
  // Null, with a logged error naming what is missing, for an unknown name or a missing font.
  static std::shared_ptr<Sprite> Get(const std::string& name, int pixelSize = 128);
  static std::shared_ptr<Sprite> Glyph(char32_t codepoint, int pixelSize = 128);
  // The codepoint of an icon name, or 0.
  static char32_t Codepoint(const std::string& name);
};

}  // namespace engine::ui
