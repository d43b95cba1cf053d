#pragma once
// The mesh a MeshRenderer on the same object draws (and a mesh collider or the slicer reads).

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
