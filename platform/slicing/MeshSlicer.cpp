/*
 * Cuts a triangle mesh in two along a plane and closes the openings. SliceJob::Run sorts the
 * vertices by signed distance to the plane, sends triangles whole or clipped to the two Sides,
 * caps the open rim of each and turns each Side into one or more pieces. Vertices go by a ref, and
 * points in the plane also by a weld id, from which rims and caps are built. Both kinds of id are
 * handed out while triangles are being clipped, so capping has to wait for the last triangle.
 */
#include "platform/slicing/MeshSlicer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/slicing/CapBuilder.h"
#include "platform/slicing/PieceSplitter.h"
#include "platform/slicing/PositionWeld.h"

namespace engine {

namespace {

// Mixes the weights of two vertices: the four heaviest bones of both, renormalised.
BoneWeights BlendWeights(const BoneWeights& a, const BoneWeights& b, float t) {
  // Eight entries suffice: four bones from each vertex, with a bone they share merged into one
  // entry. At t = 0.25, a bone weighing 0.8 in a and 0.4 in b gets 0.6 + 0.1 = 0.7.
  std::array<std::pair<std::uint16_t, float>, 8> entries{};
  int count = 0;
  const auto add = [&](std::uint16_t bone, float weight) {
    if (weight <= 0.0f) return;
    for (int i = 0; i < count; ++i) {
      if (entries[static_cast<size_t>(i)].first == bone) {
        entries[static_cast<size_t>(i)].second += weight;
        return;
      }
    }
    entries[static_cast<size_t>(count++)] = {bone, weight};
  };
  for (size_t k = 0; k < 4; ++k) {
    add(a.bones[k], a.weights[k] * (1.0f - t));
    add(b.bones[k], b.weights[k] * t);
  }
  // Neither vertex has a positive weight to mix, so the nearer one is copied, which also avoids
  // dividing by a zero total.
  if (count == 0) return t < 0.5f ? a : b;
  // Heaviest first; at most eight entries.
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0 && entries[static_cast<size_t>(j)].second >
                                 entries[static_cast<size_t>(j - 1)].second;
         --j) {
      std::swap(entries[static_cast<size_t>(j)], entries[static_cast<size_t>(j - 1)]);
    }
  }
  BoneWeights blended;
  float total = 0.0f;
  // Only the four kept entries are summed, so the result adds up to 1 even when lighter bones were
  // dropped.
  for (int k = 0; k < std::min(count, 4); ++k) total += entries[static_cast<size_t>(k)].second;
  for (size_t k = 0; k < 4; ++k) {
    const bool used = static_cast<int>(k) < count;
    blended.bones[k] = used ? entries[k].first : 0;
    blended.weights[k] = used ? entries[k].second / total : 0.0f;
  }
  return blended;
}

// Orders by x, then y, then z. EdgePointRef uses it to give an edge a direction that depends on
// where its ends are, not on their indices.
bool PositionLess(glm::vec3 a, glm::vec3 b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

// Any unit vector perpendicular to n.
glm::vec3 Perpendicular(glm::vec3 n) {
  // Keeps the helper well away from n, so the cross product cannot vanish. For a unit n with |n.x|
  // of 0.6 or more, |n.y| is at most 0.8, so the y axis is usable.
  const glm::vec3 helper =
      std::abs(n.x) < 0.6f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::normalize(glm::cross(helper, n));
}

// The working state of one slice. It keeps a reference to the mesh, which has to outlive the job,
// and its tables fill up during Run, so a job is made for a single run.
class SliceJob {
 public:
  // The weld distance never falls below 1e-7, even if epsilon is zero; Assemble applies the same
  // floor when it looks for connected parts.
  SliceJob(const Mesh& mesh, const SlicePlane& plane, const SliceOptions& options)
      : mesh_(mesh),
        plane_(plane.Normalised()),
        options_(options),
        vertexCount_(mesh.positions.size()),
        hasNormals_(mesh.normals.size() == vertexCount_),
        hasUvs_(mesh.uvs.size() == vertexCount_),
        hasColours_(mesh.colours.size() == vertexCount_),
        hasSkin_(mesh.skin.size() == vertexCount_),
        weld_(std::max(options.epsilon, 1e-7f)) {}

  SliceResult Run();

 private:
  // A vertex of the cut is an original vertex (ref < vertex count) or a point made on a cut
  // edge (ref = vertex count + its index in edgePoints_).
  struct EdgePoint {
    std::uint32_t a, b;  // a before b in position order, so seam copies of an edge agree
    // How far along the way from a to b the plane crosses, strictly between the two ends' sides.
    float t;
    glm::vec3 position;
    std::uint32_t high;  // the edge's higher vertex index, for finding it again
    int nextOfLow;       // the next edge point whose edge has the same lower vertex index, or -1
  };
  struct Side {
    int sign = 1;
    std::vector<int> remap;  // ref -> output vertex, or -1
    Mesh mesh;
    // One index list per submesh, into this side's mesh; Assemble joins them into the final index
    // list.
    std::vector<std::vector<std::uint32_t>> subTriangles;
    std::vector<std::pair<int, int>> planeEdges;  // weld ids, as this side's faces run
    // What is left of planeEdges once opposite runs cancel, sorted so that two sides' rims can be
    // compared directly.
    std::vector<std::pair<int, int>> boundary;
    std::vector<int> capTriangles;  // weld ids
    std::vector<CapBuilder::Region> regions;
  };

  // Edge points lie in the plane by construction; original vertices do when their distance is
  // within epsilon.
  bool InPlane(int ref) const {
    return static_cast<size_t>(ref) >= vertexCount_ || sides_[static_cast<size_t>(ref)] == 0;
  }
  glm::vec3 Position(int ref) const {
    return static_cast<size_t>(ref) < vertexCount_ ? mesh_.positions[static_cast<size_t>(ref)]
                                                   : edgePoints_[ref - vertexCount_].position;
  }
  // Points in the plane that weld together take one position, so the pieces and their caps
  // meet exactly.
  glm::vec3 SnappedPosition(int ref) {
    return InPlane(ref) ? weldPoints_[static_cast<size_t>(WeldId(ref))] : Position(ref);
  }
  int EdgePointRef(std::uint32_t i, std::uint32_t j);
  int WeldId(int ref);
  void AppendVertex(Mesh& out, int ref) const;
  void ReserveVertices(Mesh& out, size_t count) const;
  std::uint32_t Vertex(Side& side, int ref);
  void EmitPolygon(Side& side, int subMesh, const int* refs, int count);
  void SplitTriangle(int subMesh, const std::array<int, 3>& refs);
  static void FindBoundary(Side& side);
  void BuildCap(Side& side, Side* mirrorOf);
  void Assemble(Side& side, SliceResult& result);

  const Mesh& mesh_;
  const SlicePlane plane_;
  const SliceOptions options_;
  // Has to stay declared before the has... flags: members are initialised in declaration order,
  // and the flags compare against this count.
  const size_t vertexCount_;
  const bool hasNormals_, hasUvs_, hasColours_, hasSkin_;
  std::vector<float> distances_;
  // Per original vertex: 1 above the plane, -1 below, 0 on it.
  std::vector<int> sides_;
  std::vector<EdgePoint> edgePoints_;
  // Per vertex index, the first edge point on an edge whose lower index it is, or -1: a vertex
  // has only a handful of edges, so walking its chain beats hashing every edge.
  std::vector<int> firstEdgePointOf_;
  PositionWeld weld_;
  std::vector<int> weldOf_;  // ref -> weld id, or -1
  // Indexed by weld id; the first point seen at a place gives the position for all that weld to
  // it.
  std::vector<glm::vec3> weldPoints_;
  std::vector<int> weldRefs_;  // a ref at each weld point, for its colour and weights
  std::array<Side, 2> out_;    // [0] along the normal, [1] against it
  glm::vec3 axisU_{0.0f}, axisV_{0.0f};
};

// Returns the same ref for an edge whichever way round it is asked for, so two triangles sharing
// the edge by index also share the cut point. The two ends must be on opposite sides of the plane,
// which SplitTriangle checks.
int SliceJob::EdgePointRef(std::uint32_t i, std::uint32_t j) {
  const std::uint32_t low = std::min(i, j), high = std::max(i, j);
  for (int e = firstEdgePointOf_[low]; e >= 0; e = edgePoints_[static_cast<size_t>(e)].nextOfLow) {
    if (edgePoints_[static_cast<size_t>(e)].high == high) return static_cast<int>(vertexCount_) + e;
  }
  const glm::vec3 pi = mesh_.positions[i], pj = mesh_.positions[j];
  // Copies of an edge along a seam have other indices but equal positions. Taking the ends in
  // position order makes the arithmetic identical for them, so their cut points match exactly.
  const bool iFirst = PositionLess(pi, pj) || (pi == pj && i < j);
  EdgePoint point;
  point.a = iFirst ? i : j;
  point.b = iFirst ? j : i;
  const float da = distances_[point.a], db = distances_[point.b];
  // Distances 1 and -3 give t = 1 / (1 + 3) = 0.25. The ends have opposite signs, so the divisor
  // is never zero.
  point.t = da / (da - db);
  const glm::vec3 pa = mesh_.positions[point.a], pb = mesh_.positions[point.b];
  point.position = pa + (pb - pa) * point.t;
  point.high = high;
  // The new point goes to the front of the chain of its lower vertex.
  point.nextOfLow = firstEdgePointOf_[low];
  firstEdgePointOf_[low] = static_cast<int>(edgePoints_.size());
  edgePoints_.push_back(point);
  const int ref = static_cast<int>(vertexCount_ + edgePoints_.size() - 1);
  // Each table indexed by ref has to grow along with edgePoints_, or the new ref would read past
  // its end.
  for (Side& side : out_) side.remap.push_back(-1);
  weldOf_.push_back(-1);
  return ref;
}

// Looks up the weld id once per ref and remembers it.
int SliceJob::WeldId(int ref) {
  int& slot = weldOf_[static_cast<size_t>(ref)];
  if (slot < 0) {
    slot = weld_.Id(Position(ref));
    // Ids are expected to count up from zero, so an id equal to the number of known points marks a
    // new one, which is recorded with this ref to stand for it.
    if (slot == static_cast<int>(weldPoints_.size())) {
      weldPoints_.push_back(Position(ref));
      weldRefs_.push_back(ref);
    }
  }
  return slot;
}

// Adds exactly one element to each attribute array that the source mesh has, which keeps the
// output arrays parallel.
void SliceJob::AppendVertex(Mesh& out, int ref) const {
  if (static_cast<size_t>(ref) < vertexCount_) {
    const auto v = static_cast<size_t>(ref);
    out.positions.push_back(mesh_.positions[v]);
    if (hasNormals_) out.normals.push_back(mesh_.normals[v]);
    if (hasUvs_) out.uvs.push_back(mesh_.uvs[v]);
    if (hasColours_) out.colours.push_back(mesh_.colours[v]);
    if (hasSkin_) out.skin.push_back(mesh_.skin[v]);
    return;
  }
  const EdgePoint& p = edgePoints_[ref - vertexCount_];
  const float t = p.t;
  out.positions.push_back(p.position);
  if (hasNormals_) {
    const glm::vec3 n = glm::mix(mesh_.normals[p.a], mesh_.normals[p.b], t);
    // Opposite normals can cancel to almost nothing when mixed; normalising that would be
    // meaningless, so the normal of a is used.
    const float length = glm::length(n);
    out.normals.push_back(length > 1e-8f ? n / length : mesh_.normals[p.a]);
  }
  if (hasUvs_) out.uvs.push_back(glm::mix(mesh_.uvs[p.a], mesh_.uvs[p.b], t));
  if (hasColours_) out.colours.push_back(glm::mix(mesh_.colours[p.a], mesh_.colours[p.b], t));
  if (hasSkin_) out.skin.push_back(BlendWeights(mesh_.skin[p.a], mesh_.skin[p.b], t));
}

void SliceJob::ReserveVertices(Mesh& out, size_t count) const {
  out.positions.reserve(count);
  if (hasNormals_) out.normals.reserve(count);
  if (hasUvs_) out.uvs.reserve(count);
  if (hasColours_) out.colours.reserve(count);
  if (hasSkin_) out.skin.reserve(count);
}

// Copies a vertex to this side the first time it is used and returns the same index from then on.
// A vertex on the plane may be copied to both sides, each time at its welded position.
std::uint32_t SliceJob::Vertex(Side& side, int ref) {
  int& slot = side.remap[static_cast<size_t>(ref)];
  if (slot < 0) {
    slot = static_cast<int>(side.mesh.positions.size());
    AppendVertex(side.mesh, ref);
    if (InPlane(ref)) side.mesh.positions.back() = SnappedPosition(ref);
  }
  return static_cast<std::uint32_t>(slot);
}

// Adds a convex polygon of up to four corners as a triangle fan around refs[0], keeping its
// winding. Its edges in the plane are recorded first, even if the triangles turn out degenerate,
// because the rim is worked out from them.
void SliceJob::EmitPolygon(Side& side, int subMesh, const int* refs, int count) {
  for (int k = 0; k < count; ++k) {
    const int a = refs[k], b = refs[(k + 1) % count];
    if (!InPlane(a) || !InPlane(b)) continue;
    const int wa = WeldId(a), wb = WeldId(b);
    // An edge whose ends weld together has no length and would only add a loop from a point to
    // itself.
    if (wa != wb) side.planeEdges.emplace_back(wa, wb);
  }
  auto& triangles = side.subTriangles[static_cast<size_t>(subMesh)];
  for (int k = 1; k + 1 < count; ++k) {
    const int a = refs[0], b = refs[k], c = refs[k + 1];
    const glm::vec3 pa = SnappedPosition(a), pb = SnappedPosition(b), pc = SnappedPosition(c);
    if (pa == pb || pb == pc || pa == pc) continue;  // fewer than three distinct corners
    triangles.push_back(Vertex(side, a));
    triangles.push_back(Vertex(side, b));
    triangles.push_back(Vertex(side, c));
  }
}

// Walks the corners in order and adds each to the side or sides it belongs to, with a cut point
// wherever an edge crosses. Signs +, -, - give above = {r0, p01, p20} and below = {p01, r1, r2,
// p20}, both wound like the original; four corners is the most a side can get.
void SliceJob::SplitTriangle(int subMesh, const std::array<int, 3>& refs) {
  std::array<int, 4> above{}, below{};
  int aboveCount = 0, belowCount = 0;
  for (int k = 0; k < 3; ++k) {
    const auto i = static_cast<std::uint32_t>(refs[static_cast<size_t>(k)]);
    const auto j = static_cast<std::uint32_t>(refs[static_cast<size_t>((k + 1) % 3)]);
    const int si = sides_[i], sj = sides_[j];
    if (si >= 0) above[static_cast<size_t>(aboveCount++)] = static_cast<int>(i);
    if (si <= 0) below[static_cast<size_t>(belowCount++)] = static_cast<int>(i);
    // The product is zero when either end is on the plane: that corner already went to both lists,
    // so no cut point is needed.
    if (si * sj < 0) {
      const int point = EdgePointRef(i, j);
      above[static_cast<size_t>(aboveCount++)] = point;
      below[static_cast<size_t>(belowCount++)] = point;
    }
  }
  EmitPolygon(out_[0], subMesh, above.data(), aboveCount);
  EmitPolygon(out_[1], subMesh, below.data(), belowCount);
}

// The edges of this side's faces in the plane that no face of the same side runs back along:
// the rim of the opening to be capped.
void SliceJob::FindBoundary(Side& side) {
  std::vector<std::pair<std::uint64_t, int>> keyed;
  keyed.reserve(side.planeEdges.size());
  for (const auto& [a, b] : side.planeEdges) {
    const auto lo = static_cast<std::uint64_t>(std::min(a, b));
    const auto hi = static_cast<std::uint64_t>(std::max(a, b));
    // Both directions of an edge share one key, lower id in the high half, and the sign tells the
    // direction. Edges 3 to 7 and 7 to 3 thus land side by side and sum to zero.
    keyed.emplace_back((lo << 32) | hi, a < b ? 1 : -1);
  }
  std::sort(keyed.begin(), keyed.end());
  side.boundary.reserve(keyed.size());
  for (size_t i = 0; i < keyed.size();) {
    int net = 0;
    size_t j = i;
    for (; j < keyed.size() && keyed[j].first == keyed[i].first; ++j) net += keyed[j].second;
    const int lo = static_cast<int>(keyed[i].first >> 32);
    const int hi = static_cast<int>(keyed[i].first & 0xffffffffu);
    // A net count beyond 1 keeps that many copies of the edge, in the direction that prevails.
    for (; net > 0; --net) side.boundary.emplace_back(lo, hi);
    for (; net < 0; ++net) side.boundary.emplace_back(hi, lo);
    i = j;
  }
  // Writing some edges from hi to lo breaks the key order, and BuildCap compares sorted lists.
  std::sort(side.boundary.begin(), side.boundary.end());
}

// Fills capTriangles and regions from the rim. With mirrorOf given, that side has to be capped
// already, since its triangles may be reused.
void SliceJob::BuildCap(Side& side, Side* mirrorOf) {
  if (side.boundary.empty()) return;
  if (mirrorOf) {
    // The usual case: the other side's rim run backwards, so its cap turned over fits.
    std::vector<std::pair<int, int>> reversed;
    reversed.reserve(mirrorOf->boundary.size());
    for (const auto& [a, b] : mirrorOf->boundary) reversed.emplace_back(b, a);
    std::sort(reversed.begin(), reversed.end());
    if (reversed == side.boundary) {
      side.regions = mirrorOf->regions;
      side.capTriangles.reserve(mirrorOf->capTriangles.size());
      for (size_t t = 0; t + 2 < mirrorOf->capTriangles.size(); t += 3) {
        // Swapping the last two corners turns each triangle over. The triangles keep their order,
        // so the copied regions still point at the right ones.
        side.capTriangles.push_back(mirrorOf->capTriangles[t]);
        side.capTriangles.push_back(mirrorOf->capTriangles[t + 2]);
        side.capTriangles.push_back(mirrorOf->capTriangles[t + 1]);
      }
      return;
    }
  }
  // The cap faces away from its side: -normal above the plane, +normal below. In 2D axes u, v
  // with u x v = the cap's normal, its outer rings run counter-clockwise.
  const float flip = side.sign > 0 ? 1.0f : -1.0f;
  // Projects all weld points, not just those on this rim, so that weld ids index the array
  // directly.
  std::vector<glm::vec2> points(weldPoints_.size());
  for (size_t i = 0; i < weldPoints_.size(); ++i) {
    const glm::vec3 d = weldPoints_[i] - plane_.point;
    points[i] = glm::vec2(glm::dot(d, axisU_), flip * glm::dot(d, axisV_));
  }
  std::vector<std::pair<int, int>> capEdges;
  capEdges.reserve(side.boundary.size());
  // Adjoining faces of a closed mesh run along their shared edge in opposite directions, so the
  // cap takes each rim edge backwards.
  for (const auto& [a, b] : side.boundary) capEdges.emplace_back(b, a);
  CapBuilder builder;
  builder.Build(points, capEdges, side.capTriangles, side.regions);
}

// Appends the cap to the side's mesh, joins the index lists and moves the outcome into result. The
// side's mesh is used up by this.
void SliceJob::Assemble(Side& side, SliceResult& result) {
  Mesh& mesh = side.mesh;
  mesh.name = mesh_.name;
  mesh.bindPoses = mesh_.bindPoses;
  const int capSub = options_.capSubMesh;
  if (!side.capTriangles.empty()) {
    const glm::vec3 capNormal = side.sign > 0 ? -plane_.normal : plane_.normal;
    const float flip = side.sign > 0 ? 1.0f : -1.0f;
    // The 2D bounds of the cap have to be complete before the first UV can be worked out.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int w : side.capTriangles) {
      const glm::vec3 d = weldPoints_[static_cast<size_t>(w)] - plane_.point;
      const glm::vec2 p(glm::dot(d, axisU_), flip * glm::dot(d, axisV_));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // Dividing both axes by the longer one keeps the texture's proportions: a 2 by 1 cap gets u
    // from 0 to 1 and v from 0 to 0.5. The floor avoids dividing by zero.
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-12f});
    std::vector<int> capVertex(weldPoints_.size(), -1);
    // The cap may ask for a submesh the source did not have; the lists up to it are added empty.
    if (side.subTriangles.size() <= static_cast<size_t>(capSub)) {
      side.subTriangles.resize(static_cast<size_t>(capSub) + 1);
    }
    auto& triangles = side.subTriangles[static_cast<size_t>(capSub)];
    for (int w : side.capTriangles) {
      int& slot = capVertex[static_cast<size_t>(w)];
      if (slot < 0) {
        slot = static_cast<int>(mesh.positions.size());
        // Cap corners get vertices of their own, since the cap needs a flat normal and its own
        // UVs. The copy supplies colours and skin weights, and the rest is overwritten below.
        AppendVertex(mesh, weldRefs_[static_cast<size_t>(w)]);
        const glm::vec3 d = weldPoints_[static_cast<size_t>(w)] - plane_.point;
        mesh.positions.back() = weldPoints_[static_cast<size_t>(w)];
        if (hasNormals_) mesh.normals.back() = capNormal;
        if (hasUvs_) {
          const glm::vec2 p(glm::dot(d, axisU_), flip * glm::dot(d, axisV_));
          mesh.uvs.back() = (p - lo) / extent;
        }
      }
      triangles.push_back(static_cast<std::uint32_t>(slot));
    }
  }
  // The cap triangles' place in the final index list, for telling which part each region is on.
  std::uint32_t capFirstTriangle = 0;
  const bool layered = side.subTriangles.size() > 1;
  size_t indexCount = 0;
  for (const auto& triangles : side.subTriangles) indexCount += triangles.size();
  mesh.indices.reserve(indexCount);
  for (size_t s = 0; s < side.subTriangles.size(); ++s) {
    const auto first = static_cast<std::uint32_t>(mesh.indices.size());
    if (static_cast<int>(s) == capSub) capFirstTriangle = first / 3;
    mesh.indices.insert(mesh.indices.end(), side.subTriangles[s].begin(),
                        side.subTriangles[s].end());
    if (layered) {
      mesh.subMeshes.push_back({first, static_cast<std::uint32_t>(mesh.indices.size()) - first});
    }
  }
  // Without splitting, the whole side is one piece, with one capHoles entry for each cap region.
  if (!options_.splitDisconnected) {
    SlicedPiece piece;
    piece.side = side.sign;
    for (const auto& region : side.regions) piece.capHoles.push_back(region.holes);
    piece.mesh = std::move(mesh);
    result.pieces.push_back(std::move(piece));
    return;
  }
  std::vector<int> parts;
  const int partCount = PieceSplitter::Label(mesh, std::max(options_.epsilon, 1e-7f), parts);
  // The other side's pieces may already be in result, so part numbers count from here.
  const size_t firstPiece = result.pieces.size();
  for (int part = 0; part < partCount; ++part) {
    SlicedPiece piece;
    piece.side = side.sign;
    // A single part takes the whole mesh by move, saving a copy; the loop then ends, so the
    // emptied mesh is not read again.
    piece.mesh = partCount == 1 ? std::move(mesh) : PieceSplitter::Extract(mesh, parts, part);
    result.pieces.push_back(std::move(piece));
  }
  for (const auto& region : side.regions) {
    const auto triangle =
        static_cast<size_t>(capFirstTriangle) + static_cast<size_t>(region.firstTriangle);
    const int part = partCount == 1 ? 0 : parts[triangle];
    result.pieces[firstPiece + static_cast<size_t>(part)].capHoles.push_back(region.holes);
  }
}

// Returns no pieces when the plane does not separate anything, and otherwise the pieces above the
// plane followed by those below.
SliceResult SliceJob::Run() {
  SliceResult result;
  if (plane_.normal == glm::vec3(0.0f) || mesh_.indices.empty()) return result;
  const float epsilon = std::max(options_.epsilon, 0.0f);
  distances_.resize(vertexCount_);
  sides_.resize(vertexCount_);
  size_t above = 0, below = 0, on = 0;
  for (size_t v = 0; v < vertexCount_; ++v) {
    const float d = plane_.Distance(mesh_.positions[v]);
    distances_[v] = d;
    // With epsilon 1e-5, a distance of 4e-6 counts as on the plane and one of -3e-5 as below.
    sides_[v] = d > epsilon ? 1 : (d < -epsilon ? -1 : 0);
    above += sides_[v] > 0;
    below += sides_[v] < 0;
  }
  // A mesh that merely touches the plane has nothing on one side and counts as missed.
  if (above == 0 || below == 0) return result;
  on = vertexCount_ - above - below;

  axisU_ = Perpendicular(plane_.normal);
  // For this choice axisU_ x axisV_ equals -normal, the direction the upper side's cap faces; the
  // lower side's cap negates v to face the other way.
  axisV_ = glm::cross(-plane_.normal, axisU_);
  const int subMeshes = mesh_.SubMeshCount();
  out_[0].sign = 1;
  out_[1].sign = -1;
  for (Side& side : out_) {
    side.remap.assign(vertexCount_, -1);
    side.subTriangles.resize(static_cast<size_t>(subMeshes));
    // Room for the side's own vertices and the few dozen the cut and its cap add to a small
    // mesh: growing these arrays vertex by vertex was much of such a cut.
    ReserveVertices(side.mesh, (side.sign > 0 ? above : below) + on + 64);
  }
  weldOf_.assign(vertexCount_, -1);
  firstEdgePointOf_.assign(vertexCount_, -1);

  for (int s = 0; s < subMeshes; ++s) {
    const SubMesh range = mesh_.SubMeshRange(s);
    for (Side& side : out_) side.subTriangles[static_cast<size_t>(s)].reserve(range.indexCount);
    for (std::uint32_t i = range.firstIndex; i + 2 < range.firstIndex + range.indexCount; i += 3) {
      const std::array<int, 3> refs{static_cast<int>(mesh_.indices[i]),
                                    static_cast<int>(mesh_.indices[i + 1]),
                                    static_cast<int>(mesh_.indices[i + 2])};
      if (static_cast<size_t>(std::max({refs[0], refs[1], refs[2]})) >= vertexCount_) continue;
      const int s0 = sides_[static_cast<size_t>(refs[0])];
      const int s1 = sides_[static_cast<size_t>(refs[1])];
      const int s2 = sides_[static_cast<size_t>(refs[2])];
      const bool above = s0 > 0 || s1 > 0 || s2 > 0;
      const bool below = s0 < 0 || s1 < 0 || s2 < 0;
      if (above && below) {
        SplitTriangle(s, refs);
      } else if (above || below) {
        // A triangle with corners on the plane but none across it stays whole; EmitPolygon still
        // records any edge it has in the plane.
        EmitPolygon(out_[above ? 0 : 1], s, refs.data(), 3);
      } else {
        // A face lying in the plane closes the solid behind it: the side its normal points away
        // from.
        const glm::vec3 a = Position(refs[0]), b = Position(refs[1]), c = Position(refs[2]);
        const float facing = glm::dot(glm::cross(b - a, c - a), plane_.normal);
        // A face looking along the plane's normal has its solid below, hence index 1. Zero means
        // no area, and the face is dropped.
        if (facing != 0.0f) EmitPolygon(out_[facing > 0.0f ? 1 : 0], s, refs.data(), 3);
      }
    }
  }
  // Vertices that no triangle uses were counted above too, so a side can still end up without
  // faces; that is treated as a miss.
  for (Side& side : out_) {
    bool empty = true;
    for (const auto& triangles : side.subTriangles) empty &= triangles.empty();
    if (empty) return result;
  }
  // Both rims have to be known before the second cap is built, because it compares them and, when
  // they match, copies the first cap.
  if (options_.caps) {
    FindBoundary(out_[0]);
    FindBoundary(out_[1]);
    BuildCap(out_[0], nullptr);
    BuildCap(out_[1], &out_[0]);
  }
  Assemble(out_[0], result);
  Assemble(out_[1], result);
  return result;
}

}  // namespace

SliceResult MeshSlicer::Slice(const Mesh& mesh, const SlicePlane& plane,
                              const SliceOptions& options) {
  SliceJob job(mesh, plane, options);
  return job.Run();
}

}  // namespace engine
