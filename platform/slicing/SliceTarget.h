#pragma once
// Marks an object whose mesh (a MeshFilter's, or a SkinnedMeshRenderer's in its current pose)
// may be cut, and says what its pieces become.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine {

class ComponentRegistry;
class Material;

enum class PieceKind {
  RigidBodies = 0,   // each piece a body with a convex hull collider
  Colliders = 1,     // a static convex hull collider, no body
  RagdollParts = 2,  // a skinned mesh that stays on the bones of its side; crossing joints go
  AsTheyAre = 3,     // a mesh only
};

class SliceTarget : public Component {
 public:
  Handle<SceneObject> rootObject;         // what the pieces replace; empty: this object
  std::shared_ptr<Material> capMaterial;  // of the cut faces; empty: the cutter's default
  bool splitDisconnected = false;
  bool allowMoving = true;  // moved apart by the cutter after the cut
  PieceKind pieceKind = PieceKind::RigidBodies;
  float density = 500.0f;  // kg per cubic metre, for pieces of a root without a body
  // Pieces smaller than this (cubic metres) are dropped: slivers make poor bodies.
  float minimumVolume = 1e-6f;

  SceneObject& Root() const;

  // The submesh cut faces go to; 0 until the first cut picks the one after the mesh's own.
  int CapSubMesh() const { return capSubMesh_; }
  void SetCapSubMesh(int subMesh) { capSubMesh_ = subMesh; }

  // Copies the settings (not the root) onto a piece's target.
  void CopySettingsTo(SliceTarget& piece) const;

  static void RegisterType(ComponentRegistry& registry);

 private:
  int capSubMesh_ = 0;
};

}  // namespace engine
