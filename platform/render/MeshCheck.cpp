/*
 * Compares each index of a mesh with its vertex count and logs meshes that fail.
 */
#include "platform/render/MeshCheck.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

bool MeshCheck::Drawable(const Mesh& mesh) {
  const auto count = static_cast<std::uint32_t>(mesh.positions.size());
  // With 3 vertices, index 2 passes and 3 fails; an empty index list passes.
  const bool inRange = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                   [count](std::uint32_t index) { return index < count; });
  if (!inRange) {
    Log::Error("Mesh '{}' has indices past its {} vertices; it is not drawn", mesh.name, count);
  }
  return inRange;
}

}  // namespace engine
