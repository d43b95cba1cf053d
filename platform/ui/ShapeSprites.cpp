/*
 * Draws white shapes from signed-distance functions and turns them into sprites on the shared
 * atlas. Each shape method builds a distance function and a text key from its parameters and hands
 * both to one drawing helper, which returns the sprite already made for that key or makes and
 * remembers a new one. The key alone identifies a picture, so a parameter that changes the pixels
 * must be part of it. The shapes stop one pixel short of the image edge, which leaves room for the
 * soft border. A fixed set is also published under resource paths.
 */
#include "platform/ui/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/render/BakedPictures.h"
#include "platform/ui/GlyphAtlas.h"

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// Coverage of each pixel from a signed distance (negative inside) at its centre: a one-pixel
// soft edge, or copied from the pictures baked at build time. A shape asked for again with the same
// parameters is the same sprite, so scenes that make their shapes on every load do not fill the
// shared sheet.
std::shared_ptr<Sprite> Draw(int width, int height, const std::function<float(glm::vec2)>& sdf,
                             const std::string& key) {
  // Holds a reference to each sprite for the rest of the process, so a sprite outlives the scenes
  // that use it.
  static std::map<std::string, std::shared_ptr<Sprite>> made;
  // A hit returns before the distance function runs, and neither it nor the size is compared with
  // the earlier call.
  if (auto it = made.find(key); it != made.end()) return it->second;
  width = std::max(1, width);
  height = std::max(1, height);
  const engine::Image pixels = BakedPictures::Make(key, [&] {
    engine::Image drawn(width, height, {255, 255, 255, 0});
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Sampled at the pixel's centre, hence the half: pixel 0 is measured at 0.5.
        const float d = sdf({x + 0.5f, y + 0.5f});
        // A distance of -0.5 or less gives full coverage and 0.5 or more gives none. Exactly on
        // the outline it is 0.5, which is stored as alpha 128.
        const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        drawn.SetPixel(x, y,
                       {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255))});
      }
    }
    return drawn;
  });
  // Passes only the kind, the part of the key before the first space, such as "rounded".
  auto sprite = GlyphAtlas::Shared().AddSprite(pixels, key.substr(0, key.find(' ')));
  made[key] = sprite;
  return sprite;
}

// Joins the kind and the parameters with spaces, so a circle of 128 becomes "circle 128.000000".
// Numbers carry six decimals, so values that differ only beyond that share a sprite.
std::string Key(const char* kind, std::initializer_list<float> parameters) {
  std::string key = kind;
  for (float p : parameters) key += " " + std::to_string(p);
  return key;
}

// Measures from an inner box shrunk by the radius, then takes the radius off, which rounds the
// corners. The length term acts outside that box and the min term inside it. With half 63 and
// radius 32, the centre gives q = -31 and so -31 - 32 = -63, the distance to the nearest side.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to a closed polygon's outline, negative inside (even-odd rule).
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points) {
  float best = INFINITY;
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is covered too.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const glm::vec2 a = points[j], b = points[i];
    const glm::vec2 ab = b - a;
    // Position of the nearest point along the edge, held between its ends. The small floor avoids
    // dividing by zero when two neighbouring points coincide.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + ab * t)));
    // Each edge crossed by a ray towards greater x flips the state. Comparing with > on both ends
    // counts a shared corner once and skips horizontal edges, so ab.y is not zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ab.x / ab.y) inside = !inside;
  }
  return inside ? -best : best;
}

}  // namespace

std::shared_ptr<Sprite> ShapeSprites::RoundedRect(int width, int height, float radius,
                                                  float outline) {
  const glm::vec2 size(width, height);
  // Clamped before the key is built, so oversized radii share one sprite: at 128 by 128, any
  // radius above 63 becomes 63.
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f - 1.0f);
  const glm::vec2 centre = size * 0.5f, half = size * 0.5f - glm::vec2(1.0f);
  auto sprite = Draw(
      width, height,
      [=](glm::vec2 p) {
        const float d = RoundedBoxDistance(p, centre, half, radius);
        // An outline is a band lying inside the edge. With outline 8, d = 0 and d = -8 both give
        // 0, the band's two sides, and d = -4 gives -4, its middle.
        return outline > 0.0f ? std::abs(d + outline * 0.5f) - outline * 0.5f : d;
      },
      Key("rounded", {size.x, size.y, radius, outline}));
  // Covers the one-pixel inset as well as the corner: radius 32 gives a border of 33.
  const float border = std::ceil(radius + 1.0f);
  // Written to the shared sprite on each call, which is harmless because the radius is in the key
  // and the value comes out the same.
  sprite->border = glm::vec4(border);
  return sprite;
}

std::shared_ptr<Sprite> ShapeSprites::Circle(int diameter) {
  const float r = diameter * 0.5f;
  return Draw(
      diameter, diameter, [=](glm::vec2 p) { return glm::length(p - glm::vec2(r)) - (r - 1.0f); },
      Key("circle", {float(diameter)}));
}

std::shared_ptr<Sprite> ShapeSprites::Ring(int diameter, float thickness) {
  const float r = diameter * 0.5f;
  // Centre line of the band, placed so that its outer side is one pixel inside the image. Diameter
  // 128 and thickness 12 give 57, a band from 51 to 63.
  const float middle = r - 1.0f - thickness * 0.5f;
  return Draw(
      diameter, diameter,
      [=](glm::vec2 p) {
        return std::abs(glm::length(p - glm::vec2(r)) - middle) - thickness * 0.5f;
      },
      Key("ring", {float(diameter), thickness}));
}

std::shared_ptr<Sprite> ShapeSprites::Star(int size, int points, float innerRatio) {
  points = std::max(3, points);
  const glm::vec2 centre(size * 0.5f);
  const float outer = size * 0.5f - 1.0f, inner = outer * std::clamp(innerRatio, 0.05f, 1.0f);
  std::vector<glm::vec2> outline;
  // Outer and inner corners alternate, so five points make ten corners 36 degrees apart.
  for (int i = 0; i < points * 2; ++i) {
    const float angle = kPi * 0.5f + kPi * i / points;  // first point straight up
    const float radius = i % 2 == 0 ? outer : inner;
    outline.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Draw(
      size, size, [&](glm::vec2 p) { return PolygonDistance(p, outline); },
      Key("star", {float(size), float(points), innerRatio}));
}

std::shared_ptr<Sprite> ShapeSprites::Arrow(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The shaft value is half the shaft's thickness, and neck is where the head begins. At 128 by 64
  // the shaft spans 20.48 to 43.52 and the head runs from 70.4 to 127.
  const float shaft = h * 0.18f, neck = w * 0.55f;
  const std::vector<glm::vec2> outline = {{1, h * 0.5f - shaft},
                                          {neck, h * 0.5f - shaft},
                                          {neck, 1},
                                          {w - 1, h * 0.5f},
                                          {neck, h - 1},
                                          {neck, h * 0.5f + shaft},
                                          {1, h * 0.5f + shaft}};
  return Draw(
      width, height, [&](glm::vec2 p) { return PolygonDistance(p, outline); },
      Key("arrow", {w, h}));
}

void ShapeSprites::RegisterStandard() {
  // Drawn once per process; registered again after every cache clear.
  static const std::vector<std::pair<const char*, std::shared_ptr<Sprite>>> standard = {
      {"ui/shapes/rounded", RoundedRect(128, 128, 32.0f)},
      {"ui/shapes/rounded-outline", RoundedRect(128, 128, 32.0f, 8.0f)},
      {"ui/shapes/circle", Circle(128)},
      {"ui/shapes/ring", Ring(128, 12.0f)},
      {"ui/shapes/star", Star(128)},
      {"ui/shapes/arrow", Arrow(128, 64)},
  };
  for (const auto& [path, sprite] : standard) Resources::Add<Sprite>(path, sprite);
}

}  // namespace engine::ui
