/*
 * Draws the interface's pictures from formulas and registers them, with the font icons, as named
 * resources. Each shape function hands Draw a function that gives the colour of one pixel, mostly
 * built from a distance to an outline turned into opacity by Coverage. Draw makes the picture into
 * a sprite with its slice borders, and Register keeps the sprites for the life of the process and
 * adds them to the resources under their names.
 */
#include "ui/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/BakedPictures.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ShapeSprites.h"

namespace flingblade {
namespace {

using Pixel = std::function<glm::vec4(glm::vec2 p, glm::vec2 size)>;

// Signed distance in pixels from p to a box with round corners: negative inside, 0 on the outline,
// positive outside. With centre (10, 10), half (10, 10) and radius 2, the point (20, 10) gives q =
// (2, -8) and 2 + 0 - 2 = 0, while the centre gives 0 - 8 - 2 = -10. half includes the radius, so
// the radius must not exceed either half size.
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Turns a distance into opacity over a ramp one pixel wide, which smooths the edge: -0.5 or less
// gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float Coverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Composes src over dst (straight alpha).
glm::vec4 Over(glm::vec4 dst, glm::vec4 src) {
  const float a = src.a + dst.a * (1.0f - src.a);
  // With both colours fully clear the division below would be by zero. Otherwise the division
  // takes the alpha back out of the mixed colour: two layers of alpha 0.5 give 0.5 + 0.5 * 0.5 =
  // 0.75.
  if (a <= 0.0f) return glm::vec4(0.0f);
  return {(glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a, a};
}

// Drawn here, or copied from the pictures baked at build time under the sprite's name.
// Coloured and large pictures get a texture of their own: the shared sheet keeps white coverage
// only, and its room is better left to the glyphs.
std::shared_ptr<engine::Sprite> Draw(int width, int height, const char* name, const Pixel& pixel,
                                     glm::vec4 border = glm::vec4(0.0f)) {
  // The function passed here does the drawing; name has to differ between pictures, as it is what
  // a baked picture is found by.
  engine::Image image = engine::BakedPictures::Make(name, [&] {
    engine::Image drawn(width, height, {255, 255, 255, 0});
    const glm::vec2 size(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Samples at the middle of the pixel, so the first one is at 0.5. The clamp must come
        // before the change to bytes, where a value outside 0 to 255 would not fit.
        const glm::vec4 c = glm::clamp(pixel({x + 0.5f, y + 0.5f}, size), 0.0f, 1.0f);
        drawn.SetPixel(x, y, glm::u8vec4(glm::round(c * 255.0f)));
      }
    }
    return drawn;
  });
  auto sprite =
      engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(image)), name);
  // The border is in pixels of the picture and marks the edges that slicing leaves unstretched;
  // zero means no slices.
  if (sprite) sprite->border = border;
  return sprite;
}

// Takes the pointer by value, so Register's list keeps its own reference when this copy is moved
// into the resources. A missing sprite is logged and skipped, and the others are still added.
void Add(const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
  if (!sprite) {
    engine::Log::Error("The interface sprite ui/game/{} could not be made", name);
    return;
  }
  engine::Resources::Add("ui/game/" + name, std::move(sprite));
}

std::shared_ptr<engine::Sprite> Shadow() {
  // A 40-pixel corner radius grown by a 24-pixel blur: slices keep the soft corners.
  constexpr int kSize = 160;
  constexpr float kRadius = 40.0f, kBlur = 24.0f;
  return Draw(
      kSize, kSize, "ui/game/shadow",
      [](glm::vec2 p, glm::vec2 size) {
        // The box stops kBlur short of the picture's edge, which leaves room for the fade: its
        // half size is 80 - 24 = 56.
        const float d = RoundedBox(p, size * 0.5f, size * 0.5f - glm::vec2(kBlur), kRadius);
        // Full strength up to 4 pixels inside the box and gone 20 pixels outside it, before the
        // picture ends. Squaring t softens the tail: at d = 8, t is 0.5 and the alpha 0.25 * 0.4 =
        // 0.1.
        const float t = std::clamp(1.0f - (d + 4.0f) / kBlur, 0.0f, 1.0f);
        return glm::vec4(0.0f, 0.0f, 0.0f, t * t * 0.4f);
      },
      glm::vec4(kRadius + kBlur));
}

std::shared_ptr<engine::Sprite> Gloss() {
  constexpr int kWidth = 120, kHeight = 120;
  constexpr float kRadius = 56.0f;
  return Draw(
      kWidth, kHeight, "ui/game/gloss",
      [](glm::vec2 p, glm::vec2 size) {
        const float inside = Coverage(RoundedBox(p, size * 0.5f, size * 0.5f - 1.0f, kRadius));
        const float fromTop = 1.0f - p.y / size.y;  // y runs up
        // The shine falls from 1 at the top to 0 at 1 / 2.2, about 45 percent of the way down; the
        // lower part is clear. At its strongest the alpha is 0.35.
        const float shine = std::clamp(1.0f - fromTop * 2.2f, 0.0f, 1.0f);
        return glm::vec4(1.0f, 1.0f, 1.0f, inside * shine * 0.35f);
      },
      glm::vec4(kRadius - 1.0f));
}

std::shared_ptr<engine::Sprite> Vignette() {
  return Draw(128, 128, "ui/game/vignette", [](glm::vec2 p, glm::vec2 size) {
    const glm::vec2 q = glm::abs(p / size * 2.0f - 1.0f);
    // The larger of the two coordinates makes square bands rather than rings: 0 at the centre, 1
    // at each side.
    const float edge = std::max(q.x, q.y);
    // Clear out to 0.55 of the way to the side, then rising to 1 there. At 0.775, t is 0.5 and the
    // alpha 0.25.
    const float t = std::clamp((edge - 0.55f) / 0.45f, 0.0f, 1.0f);
    return glm::vec4(1.0f, 1.0f, 1.0f, t * t);
  });
}

std::shared_ptr<engine::Sprite> Coin() {
  return Draw(128, 128, "ui/game/coin", [](glm::vec2 p, glm::vec2 size) {
    const glm::vec2 c = size * 0.5f;
    const float r = glm::length(p - c);
    // The layers are discs around one centre, with radius 62 for the rim and 50 for the face,
    // which leaves a 12-pixel rim visible.
    const glm::vec4 rim{0.80f, 0.52f, 0.05f, Coverage(r - 62.0f)};
    const glm::vec4 face{1.00f, 0.80f, 0.20f, Coverage(r - 50.0f)};
    // The distance to a circle of radius 40, less 3, makes a ring from radius 37 to 43.
    const glm::vec4 inner{0.93f, 0.66f, 0.10f, Coverage(std::abs(r - 40.0f) - 3.0f)};
    // A soft highlight towards the upper left.
    const float shine =
        std::clamp(1.0f - glm::length(p - c - glm::vec2(-18, 18)) / 40.0f, 0.0f, 1.0f);
    // The highlight reaches past the face, so it is multiplied by the face's coverage to stay off
    // the rim and the clear surroundings.
    const glm::vec4 light{1.0f, 0.97f, 0.75f, shine * 0.6f * face.a};
    return Over(Over(Over(rim, face), inner), light);
  });
}

std::shared_ptr<engine::Sprite> Switch(bool on) {
  return Draw(200, 112, on ? "ui/game/switch-on" : "ui/game/switch-off",
              [on](glm::vec2 p, glm::vec2 size) {
                const glm::vec3 track =
                    on ? glm::vec3(0.30f, 0.80f, 0.38f) : glm::vec3(0.62f, 0.64f, 0.70f);
                // The track is 2 pixels smaller than the picture on each side: its half height is
                // 56 - 2 = 54, the same as the radius, so both ends are half circles.
                const glm::vec4 body{
                    track, Coverage(RoundedBox(p, size * 0.5f, size * 0.5f - 2.0f, 54.0f))};
                // The knob sits 56 pixels from the end, half the picture's height, so it is
                // centred in the round end: x is 144 when on and 56 when off.
                const glm::vec2 knobCentre{on ? size.x - 56.0f : 56.0f, size.y * 0.5f};
                const float k = glm::length(p - knobCentre);
                // A disc 2 pixels larger than the knob and 4 pixels lower, as y runs up. It is
                // laid under the knob, so just its edge shows as a shadow.
                const glm::vec4 shade{
                    0.0f, 0.0f, 0.0f,
                    0.25f * Coverage(glm::length(p - knobCentre - glm::vec2(0, -4)) - 44.0f)};
                const glm::vec4 knob{1.0f, 1.0f, 1.0f, Coverage(k - 42.0f)};
                return Over(Over(body, shade), knob);
              });
}

std::shared_ptr<engine::Sprite> NeedleShape() {
  return Draw(48, 400, "ui/game/needle", [](glm::vec2 p, glm::vec2 size) {
    // A long diamond: widest at the centre, sharp at both ends.
    const glm::vec2 c = size * 0.5f;
    // Scales each axis so that the tips lie at 1, one pixel inside the picture; the outline of the
    // diamond is where q.x + q.y is 1.
    const glm::vec2 q = glm::abs(p - c) / (c - 1.0f);
    // Coverage expects pixels, so the scaled distance is multiplied by 24 * 0.9 = 21.6. Across the
    // width that is 21.6 / 23, about 0.94 for each pixel, which keeps the edge about one pixel
    // soft.
    const float d = (q.x + q.y - 1.0f) * std::min(c.x, c.y) * 0.9f;
    return glm::vec4(1.0f, 1.0f, 1.0f, Coverage(d));
  });
}

std::shared_ptr<engine::Sprite> Disc() {
  return Draw(256, 256, "ui/game/disc", [](glm::vec2 p, glm::vec2 size) {
    // A radius of 127 in a half size of 128 leaves a pixel for the soft edge, so the circle is not
    // cut flat at the sides.
    return glm::vec4(1.0f, 1.0f, 1.0f, Coverage(glm::length(p - size * 0.5f) - 127.0f));
  });
}

}  // namespace

// Register makes resources from this list, so an icon that a template names as ui/icons/ plus its
// name has to be in it.
const std::vector<std::string>& GameSprites::IconNames() {
  static const std::vector<std::string> names{"cog",
                                              "volume-up",
                                              "music",
                                              "mobile",
                                              "lightbulb-o",
                                              "star",
                                              "play",
                                              "refresh",
                                              "forward",
                                              "video-camera",
                                              "times",
                                              "trophy",
                                              "user",
                                              "user-secret",
                                              "heart",
                                              "bolt",
                                              "exclamation-triangle",
                                              "shopping-cart",
                                              "hand-pointer-o",
                                              "smile-o",
                                              "thumbs-up",
                                              "lock",
                                              "check",
                                              "minus",
                                              "plus",
                                              "arrow-left",
                                              "th",
                                              "home",
                                              "pause"};
  return names;
}

void GameSprites::Register() {
  // Made once per process: every call would add new pictures to the shared sheet.
  static bool made = false;
  // Holding the pointers here keeps the sprites alive when the resources are cleared, so a later
  // call can add the same ones without drawing them again.
  static std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>> sprites;
  if (!made) {
    made = true;
    sprites = {{"panel", engine::ui::ShapeSprites::RoundedRect(160, 160, 48.0f)},
               {"button", engine::ui::ShapeSprites::RoundedRect(128, 128, 60.0f)},
               {"disc", Disc()},
               {"shadow", Shadow()},
               {"gloss", Gloss()},
               {"vignette", Vignette()},
               {"coin", Coin()},
               {"switch-on", Switch(true)},
               {"switch-off", Switch(false)},
               {"needle", NeedleShape()},
               // The enemy counter sets these to their native size: drawn at the size of the
               // counter's own icons so a kill does not blow its mark up.
               {"enemy-down", engine::ui::Icons::Get("user-times", 76)},
               {"boss-hit", engine::ui::Icons::Get("star", 92)}};
  }
  // Added again on every call: a test may have cleared the resource cache since.
  for (const auto& [name, sprite] : sprites) Add(name, sprite);
  for (const std::string& icon : IconNames()) {
    // An icon that cannot be made is passed over without a message, unlike the sprites above,
    // which Add reports.
    if (auto sprite = engine::ui::Icons::Get(icon)) {
      engine::Resources::Add("ui/icons/" + icon, sprite);
    }
  }
}

}  // namespace flingblade
