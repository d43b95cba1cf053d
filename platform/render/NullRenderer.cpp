/*
 * Tracks which meshes and textures a frame would put on a GPU, without having one. Draw passes
 * each item's assets through the caches, sweeps out those whose owners are gone and then reports
 * the counts. SaveScreenshot is separate from these caches: it draws the last frame again on a
 * temporary offscreen device.
 */
#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/GlDevice.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshCheck.h"
#include "platform/render/Window.h"

namespace engine {

void NullRenderer::Draw(const RenderFrame& frame, RenderStats& stats) {
  // The cache calls this only for a new or changed mesh, so a broken one is logged once per
  // version rather than every frame.
  auto check = [](const Mesh& mesh, ResidentMesh& resident) {
    resident.drawable = MeshCheck::Drawable(mesh);
  };
  auto keep = [](const Texture&, Resident&) {};
  for (const RenderPass& pass : frame.passes) {
    for (const DrawItem& item : pass.items) {
      if (item.mesh) meshes_.Get(item.mesh, check);
      if (item.texture) textures_.Get(item.texture, keep);
    }
  }
  meshes_.Sweep([](ResidentMesh&) {});
  textures_.Sweep([](Resident&) {});
  // Read after the sweeps, so the resident counts leave out freed assets. Taking the upload counts
  // resets them for the next frame.
  stats.meshUploads = meshes_.TakeUploadCount();
  stats.textureUploads = textures_.TakeUploadCount();
  stats.meshesResident = meshes_.Size();
  stats.texturesResident = textures_.Size();
}

bool NullRenderer::SaveScreenshot(const std::string& file) {
  const RenderFrame& frame = LastFrame();
  if (frame.size.x <= 0 || frame.size.y <= 0) {
    Log::Error("Screenshot '{}': no frame has been rendered yet", file);
    return false;
  }
  WindowOptions options;
  options.width = frame.size.x;
  options.height = frame.size.y;
  options.offscreen = true;
  std::string error;
  std::unique_ptr<Window> window = Window::Create(options, &error);
  // Declared after the window so that it is destroyed before it.
  GlDevice device;
  // Init runs only if the window exists; either failure leaves its reason in error.
  if (!window || !device.Init(&error)) {
    Log::Error("Screenshot '{}': cannot start OpenGL ES offscreen: {}", file, error);
    return false;
  }
  Image image;
  RenderStats stats;
  // The file is written only after a successful capture.
  if (!device.Capture(frame, image, stats, &error) || !ImageFile::WritePng(file, image, &error)) {
    Log::Error("Screenshot '{}': {}", file, error);
    return false;
  }
  Log::Info("Screenshot written to '{}' ({} x {})", file, image.width, image.height);
  return true;
}

}  // namespace engine
