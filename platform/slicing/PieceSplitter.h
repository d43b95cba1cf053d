#pragma once
// Separates the parts of a mesh that share no vertex position (two arms cut off one U, say).

#include <vector>

#include "platform/core/Mesh.h"

namespace engine {

class PieceSplitter {
 public:
  // Labels every triangle with its part (0, 1, ... in order of first appearance); triangles
  // whose vertices fall within weld of each other are joined. Returns the number of parts.
  static int Label(const Mesh& mesh, float weld, std::vector<int>& triangleParts);
  // The triangles of one part, with the vertices they use and the same submesh layout.
  static Mesh Extract(const Mesh& mesh, const std::vector<int>& triangleParts, int part);
};

}  // namespace engine
