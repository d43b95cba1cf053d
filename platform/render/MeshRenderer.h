#pragma once
// Draws the mesh of the MeshFilter on its object with its material.

#include "platform/render/RenderComponent.h"

namespace engine {

class MeshRenderer : public RenderComponent {
 public:
  void Collect(FrameBuilder& builder) override;

 private:
  bool warnedNoMesh_ = false;
};

}  // namespace engine
