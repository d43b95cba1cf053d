#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/FrameBuilder.h"

namespace engine {

std::vector<glm::mat4> SkinnedMeshRenderer::SkinMatrices() const {
  std::vector<glm::mat4> matrices;
  if (!sharedMesh) return matrices;
  const glm::mat4 toRenderer = GetTransform().WorldToLocalMatrix();
  matrices.resize(sharedMesh->bindPoses.size(), glm::mat4(1.0f));
  for (size_t i = 0; i < matrices.size() && i < bones.size(); ++i) {
    if (SceneObject* bone = bones[i].Get()) {
      matrices[i] =
          toRenderer * bone->GetTransform().LocalToWorldMatrix() * sharedMesh->bindPoses[i];
    }
  }
  return matrices;
}

void SkinnedMeshRenderer::Skin(const Mesh& mesh, const std::vector<glm::mat4>& skinMatrices,
                               std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) {
  const size_t count = mesh.positions.size();
  positions.resize(count);
  normals.resize(mesh.normals.size() == count ? count : 0);
  const bool weighted = mesh.skin.size() == count;
  for (size_t v = 0; v < count; ++v) {
    glm::mat4 blend(0.0f);
    float total = 0.0f;
    if (weighted) {
      const BoneWeights& w = mesh.skin[v];
      for (int k = 0; k < 4; ++k) {
        if (w.weights[k] <= 0.0f || w.bones[k] >= skinMatrices.size()) continue;
        blend += skinMatrices[w.bones[k]] * w.weights[k];
        total += w.weights[k];
      }
    }
    // Weights that do not add up to one are normalised; a vertex with none stays in place.
    blend = total > 0.0f ? blend / total : glm::mat4(1.0f);
    positions[v] = glm::vec3(blend * glm::vec4(mesh.positions[v], 1.0f));
    if (!normals.empty()) {
      const glm::vec3 n = glm::mat3(blend) * mesh.normals[v];
      const float length = glm::length(n);
      normals[v] = length > 1e-6f ? n / length : mesh.normals[v];
    }
  }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  if (!sharedMesh) {
    out = Mesh();
    return;
  }
  out = *sharedMesh;
  out.skin.clear();
  out.bindPoses.clear();
  Skin(*sharedMesh, SkinMatrices(), out.positions, out.normals);
  out.Changed();
}

void SkinnedMeshRenderer::Collect(FrameBuilder& builder) {
  if (!sharedMesh || sharedMesh->indices.empty()) return;
  if (!warnedBones_ && bones.size() < sharedMesh->bindPoses.size()) {
    Log::Warning(
        "SkinnedMeshRenderer on '{}' has {} bones for a mesh with {} bind poses; the "
        "vertices of the missing bones stay in their bind pose",
        Owner().Name(), bones.size(), sharedMesh->bindPoses.size());
    warnedBones_ = true;
  }
  const Mesh& mesh = *sharedMesh;
  Skin(mesh, SkinMatrices(), positions_, normals_);
  vertices_.resize(positions_.size());
  for (size_t v = 0; v < positions_.size(); ++v) {
    RenderVertex& out = vertices_[v];
    out.position = positions_[v];
    out.normal = normals_.empty() ? glm::vec3(0.0f, 0.0f, -1.0f) : normals_[v];
    out.uv = mesh.uvs.size() == positions_.size() ? mesh.uvs[v] : glm::vec2(0.0f);
    out.colour = mesh.colours.size() == positions_.size() ? mesh.colours[v] : glm::vec4(1.0f);
  }
  DrawItem item = builder.MakeItem(DrawnMaterial(), glm::vec4(1.0f),
                                   GetTransform().LocalToWorldMatrix(), sortingOrder);
  builder.Submit(std::move(item), vertices_, mesh.indices);
}

}  // namespace engine
