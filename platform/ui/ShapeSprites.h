#pragma once
// White shapes drawn by code with smooth edges, for buttons, panels, badges and marks: an image
// tints them with its colour. They are kept for good on the interface's shared sheet
// (GlyphAtlas); the same parameters give the same sprite, drawn once. Rounded
// rectangles carry a nine-slice border as wide as their corner radius, so a sliced image stretches
// them to any size without bending the corners.

#include <memory>

#include "platform/render/Sprite.h"

namespace engine::ui {

class ShapeSprites {
 public:
  static std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius,
                                             float outline = 0.0f);
  static std::shared_ptr<Sprite> Circle(int diameter);
  static std::shared_ptr<Sprite> Ring(int diameter, float thickness);
  static std::shared_ptr<Sprite> Star(int size, int points = 5, float innerRatio = 0.45f);
  // Pointing right; turn the image to point elsewhere.
  static std::shared_ptr<Sprite> Arrow(int width, int height);

  // Registers the standard set as resources: "ui/shapes/rounded", "ui/shapes/rounded-outline",
  // "ui/shapes/circle", "ui/shapes/ring", "ui/shapes/star", "ui/shapes/arrow".
  static void RegisterStandard();
};

}  // namespace engine::ui
