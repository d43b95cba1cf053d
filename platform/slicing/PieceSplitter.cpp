/*
 * Separates a mesh into its connected parts. Label joins triangles that share a welded position
 * and numbers the resulting groups, and Extract then copies one numbered group into a mesh of its
 * own. The labels belong to the mesh they were made from, so Extract must get that same mesh with
 * its triangles in the same order.
 */
#include "platform/slicing/PieceSplitter.h"

#include <numeric>

#include "platform/slicing/PositionWeld.h"

namespace engine {

namespace {

// Follows parents to the root, the entry that is its own parent, and shortens the path on the way.
// With 3 under 2 under 1 under 0, Find(3) hangs 3 on 1 and returns 0.
int Find(std::vector<int>& parent, int i) {
  while (parent[static_cast<size_t>(i)] != i) {
    parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
    i = parent[static_cast<size_t>(i)];
  }
  return i;
}

// An attribute the mesh lacks has an array of another size and is skipped, so it stays empty in
// the copy too.
template <class T>
void CopyAttribute(const std::vector<T>& from, std::vector<T>& to, std::uint32_t index,
                   size_t vertexCount) {
  if (from.size() == vertexCount) to.push_back(from[index]);
}

}  // namespace

int PieceSplitter::Label(const Mesh& mesh, float weld, std::vector<int>& triangleParts) {
  PositionWeld welder(weld);
  welder.Reserve(mesh.positions.size());
  std::vector<int> ids(mesh.positions.size());
  // Vertices split for normals or UVs share a position and so an id; without this a hard edge
  // would count as a gap.
  for (size_t v = 0; v < mesh.positions.size(); ++v) ids[v] = welder.Id(mesh.positions[v]);
  std::vector<int> parent(static_cast<size_t>(welder.Count()));
  std::iota(parent.begin(), parent.end(), 0);
  const size_t triangles = mesh.indices.size() / 3;
  for (size_t t = 0; t < triangles; ++t) {
    const int a = Find(parent, ids[mesh.indices[t * 3]]);
    const int b = Find(parent, ids[mesh.indices[t * 3 + 1]]);
    const int c = Find(parent, ids[mesh.indices[t * 3 + 2]]);
    parent[static_cast<size_t>(b)] = a;
    parent[static_cast<size_t>(c)] = a;
  }
  std::vector<int> label(parent.size(), -1);
  int parts = 0;
  triangleParts.resize(triangles);
  for (size_t t = 0; t < triangles; ++t) {
    int& slot = label[static_cast<size_t>(Find(parent, ids[mesh.indices[t * 3]]))];
    // Numbers follow the first triangle of each group: roots 5, 5, 2 become parts 0, 0, 1.
    if (slot < 0) slot = parts++;
    triangleParts[t] = slot;
  }
  return parts;
}

Mesh PieceSplitter::Extract(const Mesh& mesh, const std::vector<int>& triangleParts, int part) {
  Mesh out;
  out.name = mesh.name;
  out.bindPoses = mesh.bindPoses;
  const size_t count = mesh.positions.size();
  std::vector<int> remap(count, -1);
  const auto vertex = [&](std::uint32_t index) {
    int& slot = remap[index];
    // A vertex is copied on first use only, so triangles that shared it still do.
    if (slot < 0) {
      slot = static_cast<int>(out.positions.size());
      out.positions.push_back(mesh.positions[index]);
      CopyAttribute(mesh.normals, out.normals, index, count);
      CopyAttribute(mesh.uvs, out.uvs, index, count);
      CopyAttribute(mesh.colours, out.colours, index, count);
      CopyAttribute(mesh.skin, out.skin, index, count);
    }
    return static_cast<std::uint32_t>(slot);
  };
  const int subMeshes = mesh.SubMeshCount();
  for (int s = 0; s < subMeshes; ++s) {
    const SubMesh range = mesh.SubMeshRange(s);
    const auto first = static_cast<std::uint32_t>(out.indices.size());
    for (std::uint32_t i = range.firstIndex; i + 2 < range.firstIndex + range.indexCount; i += 3) {
      if (triangleParts[i / 3] != part) continue;
      for (int k = 0; k < 3; ++k)
        out.indices.push_back(vertex(mesh.indices[i + static_cast<std::uint32_t>(k)]));
    }
    // A range is added even when it is empty, so submesh numbers still match the materials.
    if (subMeshes > 1) {
      out.subMeshes.push_back({first, static_cast<std::uint32_t>(out.indices.size()) - first});
    }
  }
  return out;
}

}  // namespace engine
