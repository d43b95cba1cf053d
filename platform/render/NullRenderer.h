#pragma once
// The renderer of headless runs: it builds every frame as the GL renderer does (so the scene
// walk, skinning and particle geometry cost the same and report the same errors) and keeps the
// same GPU residency books without a GPU, so upload counts can be checked in tests. A screenshot
// starts GL on SDL's offscreen driver just for that picture.

#include <memory>

#include "platform/core/Mesh.h"
#include "platform/render/GpuResourceCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  bool SaveScreenshot(const std::string& file) override;

 protected:
  void Draw(const RenderFrame& frame, RenderStats& stats) override;

 private:
  struct Resident {};
  struct ResidentMesh {
    bool drawable = false;
  };
  GpuResourceCache<Mesh, ResidentMesh> meshes_;
  GpuResourceCache<Texture, Resident> textures_;
};

}  // namespace engine
