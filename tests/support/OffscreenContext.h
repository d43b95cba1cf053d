#pragma once
// Whether this machine can make an OpenGL ES context with no display (tests that draw skip
// without one, saying why).

#include <string>

#include "platform/render/Window.h"

namespace engine::testing {

inline bool OffscreenContextAvailable(std::string& why) {
  WindowOptions probe;
  probe.width = probe.height = 8;
  probe.offscreen = true;
  return Window::Create(probe, &why) != nullptr;
}

}  // namespace engine::testing
