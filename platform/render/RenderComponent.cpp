/*
 * Chooses the material a renderer draws with. Drawing only reads the choice, while material()
 * makes the private copy.
 */
#include "platform/render/RenderComponent.h"

namespace engine {

void RenderComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  instance_.reset();
}

std::shared_ptr<Material> RenderComponent::material() {
  if (!instance_) {
    instance_ = sharedMaterial_ ? sharedMaterial_->Clone() : DefaultMaterial()->Clone();
  }
  return instance_;
}

const Material& RenderComponent::DrawnMaterial() const {
  if (instance_) return *instance_;
  if (sharedMaterial_) return *sharedMaterial_;
  return *DefaultMaterial();
}

// Submesh 2 looks at additionalMaterials[1]. For submesh 0 the subtraction wraps to a huge index,
// which the subMesh >= 1 test keeps out.
const Material& RenderComponent::SubMeshMaterial(int subMesh) const {
  const auto extra = static_cast<size_t>(subMesh - 1);
  if (subMesh >= 1 && extra < additionalMaterials.size() && additionalMaterials[extra]) {
    return *additionalMaterials[extra];
  }
  return DrawnMaterial();
}

}  // namespace engine
