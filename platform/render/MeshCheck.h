#pragma once
// The checks a mesh must pass before the GPU sees it, shared by both backends so that a headless
// run reports the same broken meshes as a windowed one.

#include "platform/core/Mesh.h"

namespace engine {

class MeshCheck {
 public:
  // False, with an error in the log, when an index names a vertex the mesh does not have: the
  // GPU would read outside the buffer. Checked once per mesh version, when it is uploaded.
  static bool Drawable(const Mesh& mesh);
};

}  // namespace engine
