#pragma once
// The main-thread halves of a cut: capturing what the mesh work needs from the scene, and
// turning the prepared pieces into scene objects (bodies and hull colliders, ragdoll parts or
// plain meshes) in place of the cut object.

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Handle.h"
#include "platform/slicing/CutJob.h"
#include "platform/slicing/Cutter.h"

namespace engine {

class Material;
class SkinnedMeshRenderer;

// A cutter's settings as they were when the cut was asked for, so a cut finishes the same way
// if the cutter is gone by then.
struct CutSettings {
  Handle<Cutter> cutter;
  float separationDistance = 0.0f;
  bool destroyCutObject = true;
  bool asynchronous = false;
  float vertexThreshold = 1e-5f;
  std::shared_ptr<Material> defaultCapMaterial;
};

// The scene as the cut saw it.
struct CutContext {
  SlicePlane worldPlane;
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the target object's, in the world
  glm::vec3 scale{1.0f};                       // its lossy scale
  glm::mat4 toWorld{1.0f};
  std::shared_ptr<Material> bodyMaterial;
  std::vector<std::shared_ptr<Material>> materials;  // of submeshes 1.., the cap's included
  Handle<SkinnedMeshRenderer> skinned;               // set for ragdoll parts
};

class PieceBuilder {
 public:
  // False when the target has no mesh to cut.
  static bool Capture(SliceTarget& target, const SlicePlane& worldPlane,
                      const CutSettings& settings, CutRequest& request, CutContext& context);
  // False, with nothing changed, when the plane missed or the target is already going.
  static bool Build(SliceTarget& target, const CutContext& context, PreparedCut& prepared,
                    const CutSettings& settings, CutInfo& info, CreationData& created);
};

}  // namespace engine
