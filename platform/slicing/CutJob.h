#pragma once
// The part of a cut that needs no scene: slicing the captured mesh, re-weighting the pieces of a
// skinned mesh to the bones on their side, measuring the pieces and building their hulls. It
// runs on the main thread for a synchronous cut and on the slicer's worker otherwise, so it
// reads only what the request holds.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"
#include "platform/slicing/MeshSlicer.h"

namespace engine {

struct CutRequest {
  std::shared_ptr<const Mesh> mesh;  // in the target object's space, posed if it was skinned
  SlicePlane plane;                  // the same space
  SliceOptions options;
  bool recentre = true;  // move each piece's vertices so that its centre is at the origin
  bool hulls = false;    // build a convex hull per piece
  // A piece whose volume times scaleVolume (the target's scale, as a volume) is below
  // minimumVolume is a sliver: the cut drops it, so it gets no hull.
  float scaleVolume = 1.0f;
  float minimumVolume = 0.0f;
  // Skinned pieces that stay skinned: the side of the plane each bone's body is on (+1 or -1)
  // and each bone's position, in the mesh's space.
  std::vector<int> boneSides;
  std::vector<glm::vec3> bonePositions;
};

struct PreparedPiece {
  SlicedPiece piece;
  glm::vec3 centre{0.0f};  // in the target's space, where the recentred vertices' origin sits
  float volume = 0.0f;     // in the target's space (unscaled)
  Mesh hull;               // hull corners around the piece's own origin, when asked for
  bool sliver = false;
};

struct PreparedCut {
  std::vector<PreparedPiece> pieces;  // empty when the plane missed
};

class CutJob {
 public:
  static PreparedCut Run(const CutRequest& request);

  // Keeps only the weights of bones on the piece's side, renormalised; a vertex left with none
  // binds wholly to the nearest bone of its side.
  static void KeepBonesOfSide(Mesh& mesh, int side, const std::vector<int>& boneSides,
                              const std::vector<glm::vec3>& bonePositions);
};

}  // namespace engine
