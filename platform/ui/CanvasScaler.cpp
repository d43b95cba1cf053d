/*
 * Finds the canvas scale for a screen by blending its width and height ratios to the reference
 * resolution as base-2 logarithms.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(glm::ivec2 screenPixels) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    if (!reportedBadReference_) {
      Log::Error(
          "CanvasScaler on '{}': the reference resolution {}x{} must be positive; using "
          "scale 1",
          Owner().Name(), referenceResolution.x, referenceResolution.y);
      reportedBadReference_ = true;
    }
    return 1.0f;
  }
  // A side of 0 pixels counts as 1, as log2(0) is minus infinity.
  const glm::vec2 screen = glm::max(glm::vec2(screenPixels), glm::vec2(1.0f));
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  // For 1080x1920 as reference, a 2160x960 screen gives logs 1 and -1; match 0.5 blends them to 0,
  // a scale of 1.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine::ui
