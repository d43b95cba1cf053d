/*
 * Deforms a mesh by its bones, either on the GPU from a palette of matrices or here on the CPU.
 * SkinMatrices makes one matrix per bind pose; Collect hands them to the frame builder for small
 * skeletons, and otherwise runs Skin and writes the moved vertices into the frame. BakeMesh uses
 * the same two steps to leave a plain mesh.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/FrameBuilder.h"

namespace engine {

std::vector<glm::mat4> SkinnedMeshRenderer::SkinMatrices() const {
  std::vector<glm::mat4> matrices;
  SkinMatrices(matrices);
  return matrices;
}

// Bind pose, bone and renderer combine so that results lie in the renderer's space, and the model
// matrix still applies afterwards. With the renderer at x = 2, a bone at x = 5 and a bind pose
// shifting by -1, a vertex at 1 goes to 0, then 5, then 3. A missing bone keeps the identity.
void SkinnedMeshRenderer::SkinMatrices(std::vector<glm::mat4>& matrices) const {
  matrices.clear();
  if (!sharedMesh) return;
  const glm::mat4 toRenderer = GetTransform().WorldToLocalMatrix();
  matrices.resize(sharedMesh->bindPoses.size(), glm::mat4(1.0f));
  for (size_t i = 0; i < matrices.size() && i < bones.size(); ++i) {
    if (SceneObject* bone = bones[i].Get()) {
      matrices[i] =
          toRenderer * bone->GetTransform().LocalToWorldMatrix() * sharedMesh->bindPoses[i];
    }
  }
}

void SkinnedMeshRenderer::Skin(const Mesh& mesh, const std::vector<glm::mat4>& skinMatrices,
                               std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) {
  const size_t count = mesh.positions.size();
  positions.resize(count);
  const bool hasNormals = mesh.normals.size() == count;
  normals.resize(hasNormals ? count : 0);
  const bool weighted = mesh.skin.size() == count;
  // Capped before narrowing: 65536 matrices would otherwise wrap to 0 and every bone would be
  // skipped.
  const auto bones = static_cast<std::uint16_t>(std::min<size_t>(skinMatrices.size(), 0xffff));
  for (size_t v = 0; v < count; ++v) {
    const glm::vec3 p = mesh.positions[v];
    const glm::vec3 n = hasNormals ? mesh.normals[v] : glm::vec3(0.0f);
    // Each bone moves the vertex; the results are blended by weight (cheaper than blending the
    // matrices). Skin matrices are rigid or scaled placements, so their last row is 0, 0, 0, 1.
    glm::vec3 position(0.0f);
    glm::vec3 normal(0.0f);
    float total = 0.0f;
    if (weighted) {
      const BoneWeights& w = mesh.skin[v];
      for (int k = 0; k < 4; ++k) {
        const float weight = w.weights[k];
        if (weight <= 0.0f || w.bones[k] >= bones) continue;
        const glm::mat4& m = skinMatrices[w.bones[k]];
        const glm::vec3 x(m[0]), y(m[1]), z(m[2]);
        position += weight * (x * p.x + y * p.y + z * p.z + glm::vec3(m[3]));
        normal += weight * (x * n.x + y * n.y + z * n.z);
        total += weight;
      }
    }
    if (total <= 0.0f) {  // no usable weight: the vertex stays put
      position = p;
      normal = n;
    } else if (total != 1.0f) {  // weights that do not add up to one are normalised
      // Weights of 0.5 and 0.25 total 0.75, so the sum is divided by that. The normal needs no
      // division, since it is brought to unit length below.
      position /= total;
    }
    positions[v] = position;
    if (hasNormals) {
      const float length = glm::length(normal);
      // Blended normals can cancel out; the mesh's own normal then stands in, avoiding a division
      // by almost zero.
      normals[v] = length > 1e-6f ? normal / length : n;
    }
  }
}

// The skin and bind poses are cleared so the result is not skinned again. Out must not be
// sharedMesh itself, whose weights Skin still has to read.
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
  const glm::mat4 model = GetTransform().LocalToWorldMatrix();
  const auto itemOf = [&](int subMesh) {
    return builder.MakeItem(SubMeshMaterial(subMesh), glm::vec4(1.0f), model, sortingOrder);
  };
  // Needs one weight record per vertex and 1 to 48 bind poses; 49 go to the CPU path.
  const bool gpu = mesh.skin.size() == mesh.positions.size() && !mesh.bindPoses.empty() &&
                   mesh.bindPoses.size() <= static_cast<size_t>(kMaxGpuBones);
  if (gpu) {
    // The mesh stays on the GPU; only the bone palette changes from frame to frame.
    SkinMatrices(palette_);
    const std::vector<glm::mat4>& palette = palette_;
    // Added once, since all submeshes share the palette.
    const std::uint32_t firstBone = builder.AddBones(palette);
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
      DrawItem* item = builder.SubmitMesh(SubMeshMaterial(i), glm::vec4(1.0f), model, sortingOrder,
                                          sharedMesh, mesh.SubMeshRange(i));
      if (!item) continue;
      item->firstBone = firstBone;
      item->boneCount = static_cast<std::uint32_t>(palette.size());
    }
    return;
  }
  SkinMatrices(palette_);
  Skin(mesh, palette_, positions_, normals_);
  const size_t count = positions_.size();
  const bool hasUvs = mesh.uvs.size() == count;
  const bool hasColours = mesh.colours.size() == count;
  for (int i = 0; i < mesh.SubMeshCount(); ++i) {
    const SubMesh range = mesh.SubMeshRange(i);
    if (mesh.SubMeshCount() > 1) {
      rangeIndices_.assign(mesh.indices.begin() + range.firstIndex,
                           mesh.indices.begin() + range.firstIndex + range.indexCount);
    }
    const std::vector<std::uint32_t>& indices =
        mesh.SubMeshCount() > 1 ? rangeIndices_ : mesh.indices;
    // A submesh's indices still count from the mesh's first vertex, so each submesh gets the full
    // vertex set.
    RenderVertex* out = builder.SubmitInPlace(itemOf(i), count, indices);
    if (!out) continue;
    for (size_t v = 0; v < count; ++v) {
      // RenderVertex starts unset, so every member must be written, with defaults where the mesh
      // has no data.
      out[v].position = positions_[v];
      out[v].normal = normals_.empty() ? glm::vec3(0.0f, 0.0f, -1.0f) : normals_[v];
      out[v].uv = hasUvs ? mesh.uvs[v] : glm::vec2(0.0f);
      out[v].colour = hasColours ? mesh.colours[v] : glm::vec4(1.0f);
    }
  }
}

}  // namespace engine
