/*
 * Ties a Window and its GlDevice together for the engine. Create starts the window first, because
 * the device needs its GL context, and destruction runs the other way round. Draw and Present both
 * add their thread CPU time to driverSeconds_, a running total that is not reset here.
 */
#include "platform/render/GlRenderer.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/ThreadCpuClock.h"
#include "platform/render/ImageFile.h"

namespace engine {

std::unique_ptr<GlRenderer> GlRenderer::Create(Engine& engine, const WindowOptions& options,
                                               std::string* error) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(engine));
  renderer->window_ = Window::Create(options, error);
  if (!renderer->window_) return nullptr;
  Input::SetScreenSize(renderer->window_->DrawableSize());
  renderer->device_ = std::make_unique<GlDevice>();
  // Returning null destroys the half-built renderer, the window included.
  if (!renderer->device_->Init(error)) return nullptr;
  return renderer;
}

GlRenderer::~GlRenderer() {
  device_.reset();
}

void GlRenderer::PollEvents() {
  window_->PollEvents(engine_);
  // If the rebuild fails the device has no program, and later Draw calls submit nothing.
  if (window_->TakeContextReset()) RebuildGpuState();
}

bool GlRenderer::RebuildGpuState() {
  device_->ContextLost();
  std::string error;
  if (!device_->Init(&error)) {
    Log::Error("The GL context came back but the renderer cannot start on it: {}", error);
    return false;
  }
  return true;
}

void GlRenderer::Present() {
  const double start = ThreadCpuSeconds();
  window_->Present();
  driverSeconds_ += ThreadCpuSeconds() - start;
}

void GlRenderer::Draw(const RenderFrame& frame, RenderStats& stats) {
  // The submission is counted whole: the few calls of our own in it (a texture or mesh looked
  // up per draw) are small beside the driver's work behind each GL call.
  const double start = ThreadCpuSeconds();
  device_->Draw(frame, stats);
  driverSeconds_ += ThreadCpuSeconds() - start;
}

// Draws the last frame again offscreen rather than reading the window, with stats of its own, so
// the caller's figures are not touched.
bool GlRenderer::SaveScreenshot(const std::string& file) {
  const RenderFrame& frame = LastFrame();
  if (frame.size.x <= 0 || frame.size.y <= 0) {
    Log::Error("Screenshot '{}': no frame has been rendered yet", file);
    return false;
  }
  Image image;
  RenderStats stats;
  std::string error;
  // The file is written only after a successful capture; both steps report through the same error.
  if (!device_->Capture(frame, image, stats, &error) || !ImageFile::WritePng(file, image, &error)) {
    Log::Error("Screenshot '{}': {}", file, error);
    return false;
  }
  Log::Info("Screenshot written to '{}' ({} x {})", file, image.width, image.height);
  return true;
}

}  // namespace engine
