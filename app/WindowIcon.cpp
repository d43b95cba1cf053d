#include "app/WindowIcon.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace flingblade {

namespace {

// Coverage of a shape given its signed distance in pixels: smooth over one pixel.
float Coverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Signed distance to a box of half extents `half` centred at the origin.
float BoxDistance(glm::vec2 p, glm::vec2 half) {
  const glm::vec2 d = glm::abs(p) - half;
  return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f);
}

// Paints colour over `into` with the given coverage.
void Over(glm::vec4& into, glm::vec3 colour, float coverage) {
  into = glm::vec4(glm::mix(glm::vec3(into), colour, coverage), std::max(into.a, coverage));
}

}  // namespace

std::vector<std::uint8_t> DrawWindowIcon(int side) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(side) * side * 4);
  const float s = static_cast<float>(side);
  const float radius = s * 0.48f;
  // The blade runs from the lower left to the upper right, 35 degrees up like the splash's.
  const float turn = glm::radians(35.0f);
  const glm::mat2 toBlade(std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Centred, y up.
      const glm::vec2 p(x + 0.5f - s * 0.5f, s * 0.5f - (y + 0.5f));
      glm::vec4 colour(0.0f);
      Over(colour, {0.13f, 0.15f, 0.24f}, Coverage(glm::length(p) - radius));
      Over(colour, {0.3f, 0.45f, 0.9f}, 0.35f * Coverage(glm::length(p) - radius * 0.8f));
      const glm::vec2 b = toBlade * p;
      // Steel from the guard up to a point; the point is where the blade narrows to nothing.
      const float along = (b.x + s * 0.05f) / (s * 0.36f);
      const float halfWidth = s * 0.07f * std::clamp(1.6f - along * 0.9f, 0.0f, 1.0f);
      const float steel =
          std::max(BoxDistance(b - glm::vec2(s * 0.13f, 0), {s * 0.27f, halfWidth}), -halfWidth);
      Over(colour, {0.86f, 0.9f, 0.96f}, Coverage(steel));
      Over(colour, {0.55f, 0.6f, 0.7f},
           Coverage(BoxDistance(b - glm::vec2(s * 0.13f, -halfWidth * 0.5f),
                                {s * 0.27f, halfWidth * 0.25f})) *
               Coverage(steel));
      Over(colour, {1.0f, 0.72f, 0.2f},
           Coverage(BoxDistance(b + glm::vec2(s * 0.15f, 0), {s * 0.025f, s * 0.12f})));
      Over(colour, {0.8f, 0.5f, 0.15f},
           Coverage(BoxDistance(b + glm::vec2(s * 0.26f, 0), {s * 0.1f, s * 0.04f})));
      std::uint8_t* out = &pixels[(static_cast<size_t>(y) * side + x) * 4];
      for (int c = 0; c < 4; ++c) {
        out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
      }
    }
  }
  return pixels;
}

}  // namespace flingblade
