#pragma once
// The renderer of a windowed run: draws each frame into its window with OpenGL ES 3.0.

#include <memory>

#include "platform/render/GlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace engine {

class Engine;

class GlRenderer : public Renderer {
 public:
  // Null, with the reason in error, when the window or GL cannot start.
  static std::unique_ptr<GlRenderer> Create(Engine& engine, const WindowOptions& options,
                                            std::string* error);
  ~GlRenderer() override;

  void PollEvents() override;
  void Present() override;
  double DriverCpuSeconds() const override { return driverSeconds_; }
  Window* GetWindow() override { return window_.get(); }
  bool SaveScreenshot(const std::string& file) override;

  // After the context was lost and made again: the shaders are built again and every mesh and
  // texture is uploaded again from its CPU copy as it is next drawn.
  bool RebuildGpuState();

 protected:
  void Draw(const RenderFrame& frame, RenderStats& stats) override;

 private:
  explicit GlRenderer(Engine& engine) : engine_(engine) {}

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlDevice> device_;  // destroyed before the window, while its context lives
  double driverSeconds_ = 0.0;
};

}  // namespace engine
