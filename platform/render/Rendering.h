#pragma once
// Start-up of rendering. The app's loop with it:
//
//   engine::RenderOptions options;            // options.headless for --headless
//   engine::Renderer* renderer = engine::InstallRendering(engine, options);
//   if (!renderer) return 1;                  // the reason is in the log
//   while (!engine.QuitRequested()) {
//     renderer->PollEvents();                 // input, resize, pause, quit
//     engine.RunFrame(seconds);               // draws in its render step
//     renderer->Present();                    // swap, capped at the target frame rate
//   }
//   if (!screenshot.empty() && !renderer->SaveScreenshot(screenshot)) return 1;

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace engine {

class Engine;

struct RenderOptions {
  bool headless = false;  // no window: a NullRenderer (screenshots still work, offscreen)
  WindowOptions window;   // the window, or the screen size of a headless run
};

// Registers the render types, sets the screen size and adds the renderer to the engine; an
// engine that has one already keeps it (and it is returned). Null, with the reason in the log,
// when the window or OpenGL ES cannot start.
Renderer* InstallRendering(Engine& engine, const RenderOptions& options = {});

}  // namespace engine
