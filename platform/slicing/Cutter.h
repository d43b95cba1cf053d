#pragma once
// The mesh slicer's cutter: cuts slice targets by planes and moves the pieces apart.
//
// Cutting a target at a world point across a world normal, from a cutter (a component that is
// or derives from Cutter):
//
//   if (SliceTarget* target = struck.GetComponent<SliceTarget>()) {
//     cutter.Cut(*target, contactPoint, normal,
//                [&cutter](const CutInfo& info, const CreationData& created) {
//                  cutter.MoveApart(info, created);  // by cutter.separationDistance
//                });
//   }
//
// The target's object (its root object, when set) is replaced by the pieces; what each piece
// becomes follows the target's pieceKind. The callback runs on the main thread once the pieces
// exist: at once for a synchronous cut, at the end of the next frame when `asynchronous` is set
// (the mesh work then runs on the slicer's worker thread, which InstallSlicing adds to the engine
// at start-up; without it such a cut is made at once). A plane that misses the mesh creates
// nothing and calls nothing. Pieces never join the physics world while it steps: a cut asked
// for then is finished at the end of the frame.

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/slicing/SlicePlane.h"
#include "platform/slicing/SliceTarget.h"

namespace engine {

class ComponentRegistry;
class Cutter;
class Material;

struct CutInfo {
  SlicePlane plane;  // world space, unit normal
  Handle<Cutter> cutter;
  Handle<SceneObject> cutObject;  // the object the pieces replace (destroyed or hidden by now)
};

struct CreatedPiece {
  Handle<SceneObject> object;
  Handle<SliceTarget> target;  // so a piece can be cut again
  int side = 1;                // +1 on the side the plane's normal points to
  // What moving the piece apart moves: the piece itself, or a ragdoll part's bones.
  std::vector<Handle<SceneObject>> moved;
};

struct CreationData {
  std::vector<CreatedPiece> pieces;
};

using OnCreated = std::function<void(const CutInfo&, const CreationData&)>;

class Cutter : public Component {
 public:
  float separationDistance = 0.02f;  // metres each piece moves away from the plane
  bool destroyCutObject = true;      // else the cut object is only deactivated
  bool asynchronous = false;
  float vertexThreshold = 1e-5f;  // vertices this close to the plane (mesh units) are on it
  std::shared_ptr<Material> defaultCapMaterial;

  // Cuts target by the plane through worldPoint across worldNormal. False when nothing is
  // attempted: a disabled target, an inactive object, no mesh or a zero normal.
  bool Cut(SliceTarget& target, glm::vec3 worldPoint, glm::vec3 worldNormal,
           OnCreated onCreated = {});

  // Moves each created piece along the plane's normal, towards its own side, by the separation
  // distance; pieces whose target does not allow moving stay.
  void MoveApart(const CutInfo& info, const CreationData& created) const;

  // Breaks target into shards: cuts it through worldPoint across drawNormal(), then each piece
  // again, cuts times deep, moving the pieces apart after each cut. Pieces of one cut are cut
  // by the next, so three cuts give up to eight shards.
  void Shatter(SliceTarget& target, glm::vec3 worldPoint, int cuts,
               std::function<glm::vec3()> drawNormal);

  static void RegisterType(ComponentRegistry& registry);
};

}  // namespace engine
