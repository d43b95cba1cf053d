#pragma once
// The headless renderer drawing offscreen, for tests that take pictures; they skip, saying why,
// on a machine that cannot make an OpenGL ES context with no display.

#include <string>

#include "platform/render/Rendering.h"
#include "platform/render/Window.h"

namespace engine::testing {

// nullptr, with the reason, when there is no OpenGL ES context to be had.
inline Renderer* OffscreenRenderer(Engine& engine, RenderOptions options, std::string& why) {
  WindowOptions probe;
  probe.width = probe.height = 8;
  probe.offscreen = true;
  if (!Window::Create(probe, &why)) return nullptr;
  options.headless = true;
  return InstallRendering(engine, options);
}

}  // namespace engine::testing
