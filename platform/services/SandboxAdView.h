#pragma once
// A banner or MREC of the sandbox network as the overlay draws it and a touch finds it.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/services/AdTypes.h"

namespace engine::services {

struct SandboxAdView {
  AdFormat format = AdFormat::Banner;
  AdViewPosition position = AdViewPosition::BottomCenter;
  glm::vec2 sizeDp{320.0f, 50.0f};
  glm::vec4 background{0.85f, 0.85f, 0.85f, 1.0f};
  bool visible = false;
  bool loaded = false;
  std::string networkName;
  std::function<void()> clicked;
};

}  // namespace engine::services
