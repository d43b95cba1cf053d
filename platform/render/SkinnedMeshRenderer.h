#pragma once
// A mesh deformed by a hierarchy of bones (the ragdoll bodies). Drawing skins on the GPU from a
// palette of bone matrices (up to kMaxGpuBones bones, else on the CPU); BakeMesh skins the same
// way on the CPU for the slicer and for colliders. The mesh's bind poses are the inverse bind
// matrices of the bones: bone i's world matrix at bind time, inverted, times the renderer's
// world matrix.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Mesh.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderComponent.h"
#include "platform/render/RenderFrame.h"

namespace engine {

class SkinnedMeshRenderer : public RenderComponent {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  std::vector<Handle<SceneObject>> bones;  // index i drives the vertices weighted to bone i
  Handle<SceneObject> rootBone;            // as templates give it; nothing is culled by bounds yet

  // Per bone: the matrix from the bind pose to the bone's current pose, in the renderer's space.
  // A destroyed or missing bone keeps its vertices in the bind pose.
  std::vector<glm::mat4> SkinMatrices() const;
  // The same into matrices (a frame's drawing keeps its storage).
  void SkinMatrices(std::vector<glm::mat4>& matrices) const;
  // The deformed positions and normals in the renderer's space.
  static void Skin(const Mesh& mesh, const std::vector<glm::mat4>& skinMatrices,
                   std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals);
  // A snapshot of the deformed mesh in the renderer's space (for the slicer and colliders).
  void BakeMesh(Mesh& out) const;

  void Collect(FrameBuilder& builder) override;

 private:
  bool warnedBones_ = false;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<std::uint32_t> rangeIndices_;
  std::vector<glm::mat4> palette_;
};

}  // namespace engine
