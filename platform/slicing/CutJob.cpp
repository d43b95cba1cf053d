/*
 * Slices the requested mesh, then measures the pieces one by one, recentres them, re-weights their
 * skin and builds their hulls as the request asks. The steps run in that order because the hull
 * has to be made from the recentred vertices. The request itself is only read, and finished pieces
 * are passed on by move.
 */
#include "platform/slicing/CutJob.h"

#include <limits>

#include "platform/slicing/HullBuilder.h"
#include "platform/slicing/MeshMeasures.h"

namespace engine {

void CutJob::KeepBonesOfSide(Mesh& mesh, int side, const std::vector<int>& boneSides,
                             const std::vector<glm::vec3>& bonePositions) {
  // Needs one skin entry per vertex; any other mesh is left as it is.
  if (mesh.skin.size() != mesh.positions.size()) return;
  const auto onSide = [&](std::uint16_t bone) {
    // A bone index past the end of boneSides counts as off this side and loses its weight.
    return bone < boneSides.size() && boneSides[bone] == side;
  };
  for (size_t v = 0; v < mesh.skin.size(); ++v) {
    BoneWeights& w = mesh.skin[v];
    float total = 0.0f;
    for (size_t k = 0; k < 4; ++k) {
      if (!onSide(w.bones[k])) w.weights[k] = 0.0f;
      total += w.weights[k];
    }
    if (total > 0.0f) {
      // Weights 0.5, 0.3 and 0.2 with the second bone off this side total 0.7, and become about
      // 0.71, 0 and 0.29.
      for (float& weight : w.weights) weight /= total;
      continue;
    }
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (size_t b = 0; b < boneSides.size() && b < bonePositions.size(); ++b) {
      if (boneSides[b] != side) continue;
      const glm::vec3 d = bonePositions[b] - mesh.positions[v];
      if (glm::dot(d, d) < best) {
        best = glm::dot(d, d);
        nearest = static_cast<int>(b);
      }
    }
    if (nearest < 0) continue;  // no bone on this side at all: the vertex keeps its weights
    w = BoneWeights{};
    w.bones[0] = static_cast<std::uint16_t>(nearest);
  }
}

PreparedCut CutJob::Run(const CutRequest& request) {
  PreparedCut prepared;
  if (!request.mesh) return prepared;
  SliceResult result = MeshSlicer::Slice(*request.mesh, request.plane, request.options);
  prepared.pieces.reserve(result.pieces.size());
  for (SlicedPiece& piece : result.pieces) {
    PreparedPiece out;
    out.volume = MeshVolume(piece.mesh);
    out.centre = request.recentre ? MeshCentroid(piece.mesh) : glm::vec3(0.0f);
    if (request.recentre) {
      for (glm::vec3& p : piece.mesh.positions) p -= out.centre;
    }
    if (!request.boneSides.empty()) {
      KeepBonesOfSide(piece.mesh, piece.side, request.boneSides, request.bonePositions);
    }
    out.sliver = out.volume * request.scaleVolume < request.minimumVolume;
    // Reads the piece's positions, so it has to come before the piece is moved out below.
    if (request.hulls && !out.sliver) out.hull = HullBuilder::HullMesh(piece.mesh.positions);
    out.piece = std::move(piece);
    prepared.pieces.push_back(std::move(out));
  }
  return prepared;
}

}  // namespace engine
