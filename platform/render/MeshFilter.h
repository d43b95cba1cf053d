#pragma once
// The mesh a MeshRenderer on the same object draws (and a mesh collider or the slicer reads).

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Mesh.h"

namespace engine {

// Final, so that a renderer finds its filter every frame by type rather than by a cast.
class MeshFilter final : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
