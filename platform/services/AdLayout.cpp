#include "platform/services/AdLayout.h"

#include <algorithm>

namespace engine::services {

ScreenRect AdLayout::CloseButton(glm::ivec2 screen) {
  const float shortSide = static_cast<float>(std::min(screen.x, screen.y));
  const float size = shortSide * 0.1f;
  const float margin = shortSide * 0.03f;
  const glm::vec2 max{static_cast<float>(screen.x) - margin, static_cast<float>(screen.y) - margin};
  return {max - glm::vec2(size), max};
}

ScreenRect AdLayout::AdView(glm::vec2 sizeDp, AdViewPosition position, glm::ivec2 screen,
                            float referenceScale) {
  const glm::vec2 size = sizeDp * kReferencePixelsPerDp * referenceScale;
  const float left = (static_cast<float>(screen.x) - size.x) * 0.5f;
  const float bottom =
      position == AdViewPosition::BottomCenter ? 0.0f : static_cast<float>(screen.y) - size.y;
  return {{left, bottom}, {left + size.x, bottom + size.y}};
}

}  // namespace engine::services
