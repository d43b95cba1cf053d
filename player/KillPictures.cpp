/*
 * Paints caption pictures pixel by pixel and hands them out as sprites. Paint rasterizes the text
 * into a coverage field, adds the crosshair for a head shot, grows a copy of the field into the
 * outline, and blends banner, shadow, outline and fill in that order. Draw asks the baked pictures
 * first and passes Paint as the way to make one. One table of paths and captions feeds both
 * DrawAll and Register, so the baked pictures and the registered ones stay the same set.
 */
#include "player/KillPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/BakedPictures.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace flingblade {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 150;
constexpr float kTextSize = 78.0f;
constexpr float kSlant = 0.22f;  // x shift per pixel of height: a forward lean
// Both the brush radius in Paint and the margin Caption reserves on each side, so a thicker
// outline also shrinks long captions.
constexpr int kOutline = 7;
constexpr int kShadowDrop = 6;
// The mean inset of the banner's ends, which Caption reserves as well.
constexpr int kBannerEnd = 28;

// A coverage field of the whole picture, rows from the bottom up.
struct Field {
  std::vector<float> value = std::vector<float>(static_cast<size_t>(kWidth) * kHeight, 0.0f);
  // Unchecked, so callers must stay inside the picture. Get returns 0 beyond the edge instead,
  // which lets the brush and the shadow read past it.
  float& At(int x, int y) { return value[static_cast<size_t>(y) * kWidth + x]; }
  float Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0.0f;
    return value[static_cast<size_t>(y) * kWidth + x];
  }
};

// The caption's coverage, centred, slanted, with its left edge leaving room for an icon.
Field Caption(const engine::ui::Font& font, const std::string& text, float left) {
  Field field;
  auto widthAt = [&](float size) {
    float width = 0.0f;
    for (char c : text) width += font.Advance(static_cast<char32_t>(c), size);
    return width;
  };
  // Shrunk to fit between the left room, the outline and the banner's ragged ends.
  const float room = kWidth - left - 2.0f * (kOutline + kBannerEnd) - kHeight * kSlant * 0.5f;
  // Room is 393.5 pixels with no icon and 297.5 with left at 96. A caption 500 wide at size 78 is
  // drawn at 78 * 393.5 / 500, about 61; a narrower one than the room keeps 78.
  const float size = std::min(kTextSize, kTextSize * room / widthAt(kTextSize));
  const float width = widthAt(size);
  const float baseline = (kHeight - (font.Ascent(size) + font.Descent(size))) * 0.5f;
  float pen = left + (kWidth - left - width) * 0.5f;
  for (char c : text) {
    const engine::ui::Font::Bitmap glyph = font.Rasterize(static_cast<char32_t>(c), size);
    for (int row = 0; row < glyph.height; ++row) {
      // Glyph rows run from the top down and the field's from the bottom up, so row 0 lands on the
      // glyph's highest y.
      const int y = static_cast<int>(baseline) + glyph.bottom + (glyph.height - 1 - row);
      if (y < 0 || y >= kHeight) continue;
      // The lean is measured from the baseline: 50 pixels above it moves a row 11 to the right,
      // and rows below it move left.
      const int shift = static_cast<int>(std::lround((y - baseline) * kSlant));
      for (int col = 0; col < glyph.width; ++col) {
        const int x = static_cast<int>(pen) + glyph.left + col + shift;
        if (x < 0 || x >= kWidth) continue;
        const float a = glyph.coverage[static_cast<size_t>(row) * glyph.width + col] / 255.0f;
        // The larger coverage wins, so a slanted glyph's empty pixels cannot erase a neighbour it
        // overlaps, nor can the sum pass 1.
        field.At(x, y) = std::max(field.At(x, y), a);
      }
    }
    pen += font.Advance(static_cast<char32_t>(c), size);
  }
  return field;
}

// Grown by radius pixels in every direction (a round brush). Only pixels near an edge need the
// brush: a summed-area table finds those with nothing around them.
Field Grow(const Field& in, int radius) {
  std::vector<double> sum(static_cast<size_t>(kWidth + 1) * (kHeight + 1), 0.0);
  // S(x, y) is the sum of all pixels left of x and below y. The extra row and column stay 0, so
  // the recurrence needs no edge cases.
  auto S = [&](int x, int y) -> double& { return sum[static_cast<size_t>(y) * (kWidth + 1) + x]; };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      S(x + 1, y + 1) = in.Get(x, y) + S(x, y + 1) + S(x + 1, y) - S(x, y);
  }
  Field out;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int x0 = std::max(x - radius, 0), x1 = std::min(x + radius + 1, kWidth);
      const int y0 = std::max(y - radius, 0), y1 = std::min(y + radius + 1, kHeight);
      // The square window contains the whole round brush: if it sums to zero the result is zero,
      // which out already holds.
      if (S(x1, y1) - S(x0, y1) - S(x1, y0) + S(x0, y0) <= 0.0) continue;
      float best = in.Get(x, y);
      // Coverage does not exceed 1, so once it is reached no further row can change the result.
      for (int dy = -radius; dy <= radius && best < 1.0f; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          // With radius 7 the offset (7, 0) counts, while (5, 5) does not, as 50 is more than 49.
          if (dx * dx + dy * dy > radius * radius) continue;
          best = std::max(best, in.Get(x + dx, y + dy));
        }
      }
      out.At(x, y) = best;
    }
  }
  return out;
}

// Source over destination with colours not premultiplied by alpha, hence the division by the
// resulting alpha. Half-opaque white over opaque black gives alpha 1 and grey 0.5. Two fully
// transparent inputs return early, since they would divide by zero.
glm::vec4 Over(glm::vec4 dst, glm::vec4 src) {
  const float a = src.a + dst.a * (1.0f - src.a);
  if (a <= 0.0f) return glm::vec4(0.0f);
  return {(glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a, a};
}

// A slanted banner with ragged ends behind the caption.
float Banner(int x, int y) {
  const float ragged = 10.0f * std::sin(static_cast<float>(y) * 0.7f);
  // Takes the lean out of x so that both ends can be tested as if upright. At y = 125, 50 above
  // the middle, the ends lie 11 pixels further right.
  const float sx = static_cast<float>(x) - (static_cast<float>(y) - kHeight * 0.5f) * kSlant;
  const bool inside =
      y > 24 && y < kHeight - 24 && sx > kBannerEnd + ragged && sx < kWidth - kBannerEnd - ragged;
  return inside ? 1.0f : 0.0f;
}

// A crosshair: a ring and four ticks, around centre.
float Crosshair(int x, int y, glm::vec2 centre, float radius) {
  const glm::vec2 d = glm::vec2(x, y) - centre;
  const float r = glm::length(d);
  // Full within 3.5 pixels of the radius and fading to nothing at 4.5, which smooths the ring's
  // edges. The ticks are cut hard: for radius 30 they run from 13.5 to 40.5 out from the centre.
  const float ring = std::clamp(4.5f - std::abs(r - radius), 0.0f, 1.0f);
  const bool tick =
      (std::abs(d.x) < 3.5f || std::abs(d.y) < 3.5f) && r > radius * 0.45f && r < radius * 1.35f;
  return std::max(ring, tick ? 1.0f : 0.0f);
}

}  // namespace

std::shared_ptr<engine::Sprite> KillPictures::Draw(const std::string& caption, bool headshot) {
  // Baked at build time: drawn here they cost a frame tens of milliseconds at the first kill.
  engine::Image image =
      engine::BakedPictures::Make("player/kill " + caption + (headshot ? " headshot" : ""),
                                  [&] { return Paint(caption, headshot); });
  // Paint gives an empty image when the font is not found; callers get a null sprite for it.
  if (image.width == 0) return nullptr;
  return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(image)), caption);
}

engine::Image KillPictures::Paint(const std::string& caption, bool headshot) {
  std::string error;
  const auto font = engine::ui::Font::FindFont("DejaVuSans-Bold.ttf", &error);
  if (!font) {
    engine::Log::Error("The kill pictures need their caption font: {}", error);
    return {};
  }
  const glm::vec2 aim(62.0f, kHeight * 0.5f);
  // The text is at most 297.5 wide, centred between 96 and 480, so the pen starts at 139 or later,
  // clear of the crosshair, which ends at 102.
  Field text = Caption(*font, caption, headshot ? 96.0f : 0.0f);
  if (headshot) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        text.At(x, y) = std::max(text.At(x, y), Crosshair(x, y, aim, 30.0f));
      }
    }
  }
  // Grown only after the crosshair is merged in, so that the icon gets the same outline, shadow
  // and gradient as the letters.
  const Field outline = Grow(text, kOutline);
  const glm::vec4 top =
      headshot ? glm::vec4(1.0f, 0.55f, 0.45f, 1.0f) : glm::vec4(1.0f, 0.95f, 0.45f, 1.0f);
  const glm::vec4 bottom =
      headshot ? glm::vec4(0.85f, 0.06f, 0.08f, 1.0f) : glm::vec4(1.0f, 0.48f, 0.05f, 1.0f);
  const glm::vec4 banner =
      headshot ? glm::vec4(0.18f, 0.02f, 0.04f, 0.78f) : glm::vec4(0.1f, 0.06f, 0.2f, 0.72f);
  const glm::vec4 ink(0.08f, 0.04f, 0.1f, 1.0f);
  engine::Image image(kWidth, kHeight, {255, 255, 255, 0});
  for (int y = 0; y < kHeight; ++y) {
    const float t = static_cast<float>(y) / static_cast<float>(kHeight - 1);
    // The smoothstep keeps the lowest quarter of the picture in the plain bottom colour and the
    // highest quarter in the plain top one.
    const glm::vec4 fill = glm::mix(bottom, top, glm::smoothstep(0.25f, 0.75f, t));
    for (int x = 0; x < kWidth; ++x) {
      // Only alpha is scaled by coverage, here and in the layers below, because Over expects
      // unmultiplied colours.
      glm::vec4 c = banner * glm::vec4(1.0f, 1.0f, 1.0f, Banner(x, y));
      // Reading the outline 6 to the left and 6 up makes the shadow fall to the right and down.
      c = Over(c,
               glm::vec4(0.0f, 0.0f, 0.0f, 0.45f * outline.Get(x - kShadowDrop, y + kShadowDrop)));
      c = Over(c, ink * glm::vec4(1.0f, 1.0f, 1.0f, outline.Get(x, y)));
      c = Over(c, fill * glm::vec4(1.0f, 1.0f, 1.0f, text.Get(x, y)));
      // The image's rows run from the bottom up, as the sprite's rect does.
      image.SetPixel(x, y, glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)));
    }
  }
  return image;
}

namespace {

const struct {
  const char* path;
  const char* caption;
  bool headshot;
} kPictures[] = {{KillPictures::kDouble, "DOUBLE KILL", false},
                 {KillPictures::kTriple, "TRIPLE KILL", false},
                 {KillPictures::kMulti, "MULTI KILL", false},
                 {KillPictures::kHeadshot, "HEADSHOT", true}};

}  // namespace

void KillPictures::DrawAll() {
  // The sprites are dropped: what counts is that each picture passes through BakedPictures::Make.
  for (const auto& p : kPictures) Draw(p.caption, p.headshot);
}

void KillPictures::Register() {
  // Made when a level first shows one, not at start-up.
  for (const auto& p : kPictures) {
    engine::Resources::AddMaker<engine::Sprite>(
        p.path, [caption = std::string(p.caption), headshot = p.headshot] {
          return Draw(caption, headshot);
        });
  }
}

}  // namespace flingblade
