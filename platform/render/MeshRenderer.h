#pragma once
// Draws the mesh of the MeshFilter on its object with its material.

#include <cstdint>

#include "platform/render/RenderComponent.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public RenderComponent {
 public:
  void Collect(FrameBuilder& builder) override;

 private:
  // The object's filter, looked up again only when some component anywhere came or went
  // (HierarchyVersion): searching the object's components every frame read each of them.
  const MeshFilter* Filter();

  const MeshFilter* filter_ = nullptr;
  std::uint64_t filterVersion_ = 0;  // the HierarchyVersion filter_ was found at
  bool warnedNoMesh_ = false;
};

}  // namespace engine
