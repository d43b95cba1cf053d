/*
 * Works out rectangles for ads from the screen size, in pixels. HintCaption takes its block size
 * from FittingBlock and builds the touch area from that same size, so text and area shrink
 * together.
 */
#include "platform/services/AdLayout.h"

#include <algorithm>

#include "platform/services/BlockText.h"

namespace engine::services {

ScreenRect AdLayout::CloseButton(glm::ivec2 screen) {
  const float shortSide = static_cast<float>(std::min(screen.x, screen.y));
  // Measured on the shorter side, so turning the screen keeps the size: 1080 x 1920 gives a 108
  // pixel square, 32.4 from the edges.
  const float size = shortSide * 0.1f;
  const float margin = shortSide * 0.03f;
  const glm::vec2 max{static_cast<float>(screen.x) - margin, static_cast<float>(screen.y) - margin};
  return {max - glm::vec2(size), max};
}

ScreenRect AdLayout::AdView(glm::vec2 sizeDp, AdViewPosition position, glm::ivec2 screen,
                            float referenceScale) {
  // At scale 1, 320 x 50 dp becomes 960 x 150 pixels, which leaves 60 on either side of a 1080
  // wide screen.
  const glm::vec2 size = sizeDp * kReferencePixelsPerDp * referenceScale;
  const float left = (static_cast<float>(screen.x) - size.x) * 0.5f;
  const float bottom =
      position == AdViewPosition::BottomCenter ? 0.0f : static_cast<float>(screen.y) - size.y;
  return {{left, bottom}, {left + size.x, bottom + size.y}};
}

}  // namespace engine::services

namespace engine::services {

float AdLayout::FittingBlock(std::string_view text, float width, float maxBlock) {
  const float atOne = BlockText::Width(text, 1.0f);
  // Takes width to grow in step with block size: text 100 wide at block 1 fits 850 at 8.5. Text
  // without width gets maxBlock, which also avoids dividing by zero.
  return atOne > 0 ? std::min(maxBlock, width / atOne) : maxBlock;
}

CaptionPlacement AdLayout::HintCaption(std::string_view text, glm::ivec2 screen) {
  const glm::vec2 size(screen);
  CaptionPlacement placement;
  placement.centre = {size.x * 0.5f, size.y * 0.4f};
  placement.blockSize = FittingBlock(text, size.x * 0.85f, std::min(size.x, size.y) * 0.012f);
  // The text's box with a margin of three blocks, so a finger need not hit the letters.
  const glm::vec2 half =
      glm::vec2(BlockText::Width(text, placement.blockSize), 7.0f * placement.blockSize) * 0.5f +
      glm::vec2(3.0f * placement.blockSize);
  placement.area = {placement.centre - half, placement.centre + half};
  return placement;
}

}  // namespace engine::services
