#pragma once
// Triangle mesh geometry on the CPU, shared by rendering (uploads it), physics (convex hulls of
// its vertices) and the slicer (cuts it). The CPU copy is the only copy of generated and sliced
// meshes, so it is always kept. Anyone who edits it calls Changed() so that GPU buffers and
// collision shapes built from it are rebuilt.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A range of the index list drawn with its own material (a cut's cap faces, for one).
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct BoneWeights {
  std::array<std::uint16_t, 4> bones{0, 0, 0, 0};
  std::array<float, 4> weights{1.0f, 0.0f, 0.0f, 0.0f};
};

class Mesh {
 public:
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;      // empty or one per position
  std::vector<glm::vec2> uvs;          // empty or one per position
  std::vector<glm::vec4> colours;      // empty or one per position (linear 0..1)
  std::vector<BoneWeights> skin;       // empty or one per position
  std::vector<glm::mat4> bindPoses;    // inverse bind matrices, one per bone
  std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise from the front
  // Consecutive ranges of indices; empty means one submesh of every index.
  std::vector<SubMesh> subMeshes;

  int VertexCount() const { return static_cast<int>(positions.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

  int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  // The range of submesh i, clamped to the index list (empty when out of range).
  SubMesh SubMeshRange(int i) const;

  void Changed() { ++version_; }
  std::uint64_t Version() const { return version_; }

  // Axis-aligned bounds of the positions in mesh space (zero when empty).
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;

 private:
  std::uint64_t version_ = 1;
};

}  // namespace engine
