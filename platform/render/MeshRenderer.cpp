#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/MeshFilter.h"

namespace engine {

void MeshRenderer::Collect(FrameBuilder& builder) {
  const MeshFilter* filter = Owner().GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) {
    if (!warnedNoMesh_) {
      Log::Warning("MeshRenderer on '{}' has no MeshFilter with a mesh; it draws nothing",
                   Owner().Name());
      warnedNoMesh_ = true;
    }
    return;
  }
  warnedNoMesh_ = false;
  DrawItem item = builder.MakeItem(DrawnMaterial(), glm::vec4(1.0f),
                                   GetTransform().LocalToWorldMatrix(), sortingOrder);
  builder.Submit(std::move(item), filter->mesh);
}

}  // namespace engine
