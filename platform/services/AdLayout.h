#pragma once
// Where the sandbox ads sit on screen, in screen pixels (origin bottom-left). Drawing and touch
// both ask here, so what the player sees is what the finger hits.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/services/AdTypes.h"

namespace engine::services {

struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  glm::vec2 Centre() const { return (min + max) * 0.5f; }
  glm::vec2 Size() const { return max - min; }
};

// A line of block text on a full-screen ad: where it is drawn, at which block size, and the area
// a finger hits it in.
struct CaptionPlacement {
  glm::vec2 centre{0.0f};
  float blockSize = 0;
  ScreenRect area;
};

class AdLayout {
 public:
  // Density-independent pixels of a 360 dp wide phone: 3 reference pixels each.
  static constexpr float kReferencePixelsPerDp = 3.0f;

  // The close button of a full-screen ad: a square in the top-right corner.
  static ScreenRect CloseButton(glm::ivec2 screen);
  // The countdown line under the serving network's name; it reads "CLOSE" once the ad may close,
  // and then closes it too.
  static CaptionPlacement HintCaption(std::string_view text, glm::ivec2 screen);
  // Blocks small enough that the text fits in width, at most maxBlock.
  static float FittingBlock(std::string_view text, float width, float maxBlock);
  // A banner or MREC of the given size in dp, centred at the bottom or top edge; referenceScale
  // is the screen's pixels per reference pixel.
  static ScreenRect AdView(glm::vec2 sizeDp, AdViewPosition position, glm::ivec2 screen,
                           float referenceScale);
};

}  // namespace engine::services
