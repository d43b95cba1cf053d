#pragma once
// Cuts a triangle mesh by a plane into the part on each side, each closed by a cap where the
// plane crossed it. Pure geometry: safe on any thread, knows nothing of scenes.
//
// Normals, UVs, colours and bone weights of new vertices are interpolated along the cut edges
// (never regenerated). Caps go to their own submesh so they can take their own material; their
// vertices take the weights of the edge they were cut from. Vertices within the epsilon of the
// plane count as on it, and that one rule decides every side test. A plane that leaves one side
// empty cuts nothing.

#include <vector>

#include "platform/core/Mesh.h"
#include "platform/slicing/SlicePlane.h"

namespace engine {

struct SliceOptions {
  float epsilon = 1e-5f;  // in mesh units
  bool caps = true;
  int capSubMesh = 1;  // the submesh cap faces go to (created when the mesh has fewer)
  bool splitDisconnected = false;
};

struct SlicedPiece {
  Mesh mesh;
  int side = 1;               // +1 on the side the normal points to, -1 on the other
  std::vector<int> capHoles;  // one entry per cap region of this piece: its number of holes
};

struct SliceResult {
  std::vector<SlicedPiece> pieces;  // empty when the plane missed
  bool Cut() const { return !pieces.empty(); }
};

class MeshSlicer {
 public:
  // plane is in the mesh's own space.
  static SliceResult Slice(const Mesh& mesh, const SlicePlane& plane,
                           const SliceOptions& options = {});
};

}  // namespace engine
