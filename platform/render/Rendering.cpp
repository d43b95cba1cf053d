/*
 * Registers the render types, then returns the engine's renderer or adds a new one. The engine
 * takes ownership; callers get a plain pointer.
 */
#include "platform/render/Rendering.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderRegistration.h"

namespace engine {

Renderer* InstallRendering(Engine& engine, const RenderOptions& options) {
  RegisterRenderTypes();
  if (Renderer* existing = engine.FindSystem<Renderer>()) return existing;
  if (options.headless) {
    // No window exists here to report a size, so input takes it from the options before any frame
    // is built.
    Input::SetScreenSize({options.window.width, options.window.height});
    return engine.AddSystem(std::make_unique<NullRenderer>());
  }
  std::string error;
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(engine, options.window, &error);
  if (!renderer) {
    Log::Error("Cannot open the game window: {}. Run with --headless where there is no display.",
               error);
    return nullptr;
  }
  return engine.AddSystem(std::move(renderer));
}

}  // namespace engine
