/*
 * Submits one draw per submesh of the mesh held by the object's MeshFilter, all with the same
 * world matrix and sorting order.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/HierarchyVersion.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/MeshFilter.h"

namespace engine {

const MeshFilter* MeshRenderer::Filter() {
  const std::uint64_t version = HierarchyVersion::Current();
  if (filterVersion_ != version) {
    // A null result is remembered too, so an object without a filter is not searched again until
    // the hierarchy version changes.
    filter_ = Owner().GetComponent<MeshFilter>();
    filterVersion_ = version;
  }
  return filter_;
}

void MeshRenderer::Collect(FrameBuilder& builder) {
  const MeshFilter* filter = Filter();
  if (!filter || !filter->mesh) {
    // Warns once rather than every frame; finding a mesh again rearms the warning.
    if (!warnedNoMesh_) {
      Log::Warning("MeshRenderer on '{}' has no MeshFilter with a mesh; it draws nothing",
                   Owner().Name());
      warnedNoMesh_ = true;
    }
    return;
  }
  warnedNoMesh_ = false;
  const glm::mat4 model = GetTransform().LocalToWorldMatrix();
  for (int i = 0; i < filter->mesh->SubMeshCount(); ++i) {
    builder.SubmitMesh(SubMeshMaterial(i), glm::vec4(1.0f), model, sortingOrder, filter->mesh,
                       filter->mesh->SubMeshRange(i));
  }
}

}  // namespace engine
