#pragma once
// Base of everything that draws into a camera's view: mesh, skinned mesh, sprite, line and
// particle renderers. It holds the shared material (the asset, as templates name it) and, once
// material() has been called, the renderer's own copy that is drawn from then on.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tintable.h"
#include "platform/render/Material.h"

namespace engine {

class FrameBuilder;

class RenderComponent : public Component, public Tintable {
 public:
  int sortingOrder = 0;  // among blended draws, higher draws later (on top)
  // Materials of a mesh's submeshes after the first (a cut's cap faces); a submesh without one
  // here draws with the drawn material.
  std::vector<std::shared_ptr<Material>> additionalMaterials;

  // The asset as set in the template; editing it changes every renderer that shares it.
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  // Drops the renderer's own copy, if any.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The renderer's own copy, made from the shared material at the first call.
  std::shared_ptr<Material> material();
  bool HasOwnMaterial() const { return instance_ != nullptr; }
  // What is drawn: the own copy, else the shared material, else the kind's default.
  const Material& DrawnMaterial() const;
  // What submesh i is drawn with.
  const Material& SubMeshMaterial(int subMesh) const;

  // Tints the own copy of the material.
  glm::vec4 TintColour() const override { return DrawnMaterial().colour; }
  void SetTintColour(glm::vec4 colour) override { material()->colour = colour; }

  // Adds this renderer's draws to the view being built; called once per camera that sees its
  // layer, only while the renderer is enabled on an active object.
  virtual void Collect(FrameBuilder& builder) = 0;

  // The member templates set as "material" (the shared asset), for field registration.
  static std::shared_ptr<Material> RenderComponent::*SharedMaterialField() {
    return &RenderComponent::sharedMaterial_;
  }

 protected:
  virtual const std::shared_ptr<Material>& DefaultMaterial() const {
    return Material::DefaultLit();
  }

 private:
  std::shared_ptr<Material> sharedMaterial_;
  std::shared_ptr<Material> instance_;
};

}  // namespace engine
