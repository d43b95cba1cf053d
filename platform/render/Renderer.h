#pragma once
// The rendering system: each frame (after every LateUpdate) it builds the frame from the
// scenes, the overlay sources and the debug lines, and hands it to its backend. GlRenderer draws
// into the window; NullRenderer, for headless runs, builds the same frame and accounts for it
// without a GPU. A headless run that captures nothing turns the frame building off. Components and
// the app reach it with Engine::Current().FindSystem<Renderer>().

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/render/DebugLines.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ScreenDrawList.h"

namespace engine {

class Window;

class Renderer : public EngineSystem {
 public:
  void OnRender() override;

  // Overlays draw in screen pixels over every camera, lower OverlayOrder first. A source must
  // remove itself before it is destroyed: the renderer keeps a plain pointer.
  void AddOverlay(OverlaySource* source);
  void RemoveOverlay(OverlaySource* source);

  DebugLines& Debug() { return debugLines_; }

  // The window's events into the engine's input, and the frame onto the screen; both do nothing
  // without a window.
  virtual void PollEvents() {}
  virtual void Present() {}
  virtual Window* GetWindow() { return nullptr; }
  // Main-thread CPU seconds spent so far in the GL driver: handing frames to it and swapping.
  // The rest of a frame's main-thread CPU is the game's and the engine's own.
  virtual double DriverCpuSeconds() const { return 0.0; }
  // Main-thread CPU seconds spent so far building frames (the scene's and the overlays' draws).
  double BuildCpuSeconds() const { return buildSeconds_; }

  // Draws the last built frame offscreen and writes it as a PNG. False, with the reason in the
  // log, when no GL context can be made or the file cannot be written.
  virtual bool SaveScreenshot(const std::string& file) = 0;

  // Off: OnRender builds nothing (a headless run whose frames nobody looks at). On by default.
  void SetBuildingFrames(bool building) { building_ = building; }
  bool BuildingFrames() const { return building_; }
  // Builds the frame from the scenes as they are now and hands it to the backend.
  void BuildFrame();

  const RenderFrame& LastFrame() const { return frame_; }
  const FrameBuilder& Builder() const { return builder_; }
  const RenderStats& Stats() const { return stats_; }

 protected:
  virtual void Draw(const RenderFrame& frame, RenderStats& stats) = 0;

 private:
  bool building_ = true;
  FrameBuilder builder_;
  RenderFrame frame_;
  RenderStats stats_;
  std::vector<OverlaySource*> overlays_;
  DebugLines debugLines_;
  double buildSeconds_ = 0.0;
};

}  // namespace engine
