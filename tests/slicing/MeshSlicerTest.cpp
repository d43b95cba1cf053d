/*
 * Cuts closed meshes with planes through MeshSlicer::Slice and checks that the pieces are closed
 * solids which together make up the original. Cases() pairs a mesh and a plane with the caps
 * expected, and two parameterised tests run over its rows: one checks closure, volume, sides and
 * cap holes, the other that the cut adds no doubled vertices. Two single tests then check normals
 * and UVs at new vertices, and cutting pieces again. The mesh builders and the closure check come
 * from the slice fixtures.
 */
#include "platform/slicing/MeshSlicer.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/render/PrimitiveMeshes.h"
#include "platform/slicing/MeshMeasures.h"
#include "tests/slicing/SliceFixtures.h"

namespace engine::testing {
namespace {

// One row of the table. The mesh is a function, so each test builds its own copy when it runs. The
// length of caps is also the number of pieces expected, so an empty list means that the plane does
// not cut.
struct SliceCase {
  std::string name;
  std::function<Mesh()> mesh;
  SlicePlane plane;
  bool split;
  // Per piece, the number of holes of each of its caps; pieces and caps in any order.
  std::vector<std::vector<int>> caps;
};

Mesh Cube() {
  return *PrimitiveMeshes::Cube();
}
// The hole has radius 1 - 0.4 = 0.6 and the outer edge 1.4. The table's planes depend on this: x =
// 0.3 passes through the hole and meets the tube twice, while x = 0.7 misses the hole and gives
// one concave section.
Mesh Ring() {
  return Torus(1.0f, 0.4f, 48, 24);
}

// A small ring lying in the hole of a large one: its section's hole must go to the small ring's
// section, and the large ring's hole to the large one.
Mesh RingInRing() {
  Mesh mesh = Torus(1.0f, 0.3f, 48, 16);
  // This ring reaches out to 0.35 + 0.15 = 0.5 and the large one in to 1 - 0.3 = 0.7, so the two
  // surfaces never touch.
  const Mesh inner = Torus(0.35f, 0.15f, 32, 12);
  // Taken before the append, as the inner ring's indices count from its own first vertex. The
  // large ring has 49 * 17 = 833 vertices, so inner index 0 becomes 833.
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), inner.positions.begin(), inner.positions.end());
  mesh.normals.insert(mesh.normals.end(), inner.normals.begin(), inner.normals.end());
  mesh.uvs.insert(mesh.uvs.end(), inner.uvs.begin(), inner.uvs.end());
  for (std::uint32_t i : inner.indices) mesh.indices.push_back(base + i);
  return mesh;
}

// A plane that only touches a face is no cut. Without splitting, each side is one piece however
// many caps it has; with it, each connected part is a piece. Cutting the U at y = 1 thus gives two
// arm tips with one cap each, and a lower part with two caps, still joined through the base. The
// off-axis ring stays at two pieces even when split, since each side is one connected arc. The
// base's inner face lies at y = 0.25, exactly in the plane of the last row.
std::vector<SliceCase> Cases() {
  return {
      {"MissesAbove", Cube, {{0, 2, 0}, {0, 1, 0}}, false, {}},
      {"TouchesTopFaceOnly", Cube, {{0, 0.5f, 0}, {0, 1, 0}}, false, {}},
      {"TouchesBottomFaceOnly", Cube, {{0, -0.5f, 0}, {0, -1, 0}}, false, {}},
      {"CubeAcross", Cube, {{0, 0.1f, 0}, {0, 1, 0}}, false, {{0}, {0}}},
      {"CubeThroughThreeCorners", Cube, {{0.5f, -0.5f, -0.5f}, {1, 1, 1}}, false, {{0}, {0}}},
      {"CubeThroughOneCorner", Cube, {{0.5f, -0.5f, -0.5f}, {1, 0.3f, 0.2f}}, false, {{0}, {0}}},
      {"CubeAlongTwoEdges", Cube, {{0, 0, 0}, {1, 1, 0}}, false, {{0}, {0}}},
      {"RingAcrossItsHole", Ring, {{0, 0, 0}, {0, 0, 1}}, false, {{1}, {1}}},
      {"RingThroughItsAxis", Ring, {{0, 0, 0}, {1, 0, 0}}, false, {{0, 0}, {0, 0}}},
      {"RingTwoLoopsOffAxis", Ring, {{0.3f, 0, 0}, {1, 0, 0}}, true, {{0, 0}, {0, 0}}},
      {"RingConcaveSection", Ring, {{0.7f, 0, 0}, {1, 0, 0}}, true, {{0}, {0}}},
      {"RingInRingKeptTogether", RingInRing, {{0, 0, 0.01f}, {0, 0, 1}}, false, {{1, 1}, {1, 1}}},
      {"RingInRingSplit", RingInRing, {{0, 0, 0.01f}, {0, 0, 1}}, true, {{1}, {1}, {1}, {1}}},
      {"ArmsKeptTogether",
       [] { return SweptU(); },
       {{0, 1, 0}, {0, 1, 0}},
       false,
       {{0, 0}, {0, 0}}},
      {"ArmsSplit", [] { return SweptU(); }, {{0, 1, 0}, {0, 1, 0}}, true, {{0}, {0}, {0, 0}}},
      {"ThroughCoplanarInnerFace",
       [] { return SweptU(); },
       {{0, 0.25f, 0}, {0, 1, 0}},
       true,
       {{0}, {0}, {0, 0}}},
  };
}

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in its
// messages instead of the object's bytes.
void PrintTo(const SliceCase& c, std::ostream* out) {
  *out << c.name;
}

class SliceTable : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SliceTable, PiecesAreClosedAndKeepTheVolume) {
  const SliceCase& c = GetParam();
  const Mesh mesh = c.mesh();
  const float volume = MeshVolume(mesh);
  // The volume is signed by the winding, and the checks on the pieces mean something only if the
  // uncut mesh passes them itself.
  ASSERT_GT(volume, 0.0f) << "fixture must face outward";
  ASSERT_EQ(ClosedSurfaceFault(mesh), "") << "fixture must be closed";

  SliceOptions options;
  options.splitDisconnected = c.split;
  const SliceResult result = MeshSlicer::Slice(mesh, c.plane, options);

  ASSERT_EQ(result.pieces.size(), c.caps.size());
  if (!result.Cut()) return;
  std::vector<std::vector<int>> caps;
  float sum = 0.0f;
  // Rows give normals of any length, such as (1, 1, 1). Unit length makes Distance a true
  // distance, fit for a fixed tolerance, and lets the dot product with a cap's normal come out as
  // 1 or -1.
  const SlicePlane plane = c.plane.Normalised();
  for (const SlicedPiece& piece : result.pieces) {
    EXPECT_EQ(ClosedSurfaceFault(piece.mesh), "") << "piece on side " << piece.side;
    const float pieceVolume = MeshVolume(piece.mesh);
    EXPECT_GT(pieceVolume, 0.0f);
    sum += pieceVolume;
    for (const glm::vec3& p : piece.mesh.positions) {
      // The side is 1 or -1, so a point 0.2 below the plane in a piece of side -1 gives -0.2 * -1
      // = 0.2 and passes. The tolerance lets in the vertices that lie on the plane, give or take
      // rounding.
      ASSERT_GE(plane.Distance(p) * static_cast<float>(piece.side), -1e-4f);
    }
    // Cap faces are the second submesh, facing out of the piece across the plane.
    ASSERT_EQ(piece.mesh.SubMeshCount(), 2);
    const SubMesh cap = piece.mesh.SubMeshRange(1);
    EXPECT_GT(cap.indexCount, 0u);
    for (std::uint32_t i = cap.firstIndex; i < cap.firstIndex + cap.indexCount; ++i) {
      const glm::vec3 n = piece.mesh.normals[piece.mesh.indices[i]];
      // A cap closes its piece, so it faces away from it: on side 1 it looks against the plane's
      // normal, and the dot product is -1.
      ASSERT_NEAR(glm::dot(n, plane.normal), -static_cast<float>(piece.side), 1e-5f);
    }
    std::vector<int> holes = piece.capHoles;
    // Each piece's holes are sorted before the list of pieces is, because the outer sort compares
    // whole lists. {0, 0}, {0}, {0} then becomes {0}, {0}, {0, 0} on both sides of the comparison.
    std::sort(holes.begin(), holes.end());
    caps.push_back(holes);
  }
  EXPECT_NEAR(sum, volume, volume * 1e-4f);
  std::sort(caps.begin(), caps.end());
  std::vector<std::vector<int>> expected = c.caps;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(caps, expected);
}

TEST_P(SliceTable, EachCutEdgeGivesEachSideOneNewVertex) {
  // The faces on both sides of an edge share the point where the plane crosses it: a copy per
  // face would leave the surface joined only by position, and the shard heavier to draw and hull.
  using Vertex = std::tuple<float, float, float, float, float, float, float, float>;
  // The key is exact in position, normal and UV, so vertices at one point that differ in normal or
  // UV, as at a hard edge or a seam, do not count as copies.
  const auto vertexOf = [](const Mesh& mesh, std::uint32_t v) {
    const glm::vec3 p = mesh.positions[v], n = mesh.normals[v];
    const glm::vec2 uv = mesh.uvs[v];
    return Vertex{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
  };
  const SliceCase& c = GetParam();
  const Mesh mesh = c.mesh();
  std::set<Vertex> original;
  for (std::uint32_t v = 0; v < mesh.positions.size(); ++v) original.insert(vertexOf(mesh, v));
  SliceOptions options;
  options.splitDisconnected = c.split;
  const SliceResult result = MeshSlicer::Slice(mesh, c.plane, options);
  for (const SlicedPiece& piece : result.pieces) {
    const SubMesh body = piece.mesh.SubMeshRange(0);
    // A set, because triangles share vertices: an index met twice would otherwise be reported
    // below as a copy of itself.
    std::set<std::uint32_t> used(piece.mesh.indices.begin() + body.firstIndex,
                                 piece.mesh.indices.begin() + body.firstIndex + body.indexCount);
    std::set<Vertex> made;
    for (std::uint32_t v : used) {
      const Vertex vertex = vertexOf(piece.mesh, v);
      // Vertices carried over from the mesh are left out, as the mesh may hold equal ones of its
      // own; only those made by the cut must be unique.
      if (original.count(vertex)) continue;
      EXPECT_TRUE(made.insert(vertex).second)
          << "piece on side " << piece.side << " has vertex " << v << " twice";
    }
  }
}

// The case's name becomes part of the test's name, so names must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Slicer, SliceTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(MeshSlicer, KeepsSurfaceAttributesAtNewVertices) {
  // The U's UVs are its x and y, and each face is flat: a new vertex on a face must carry that
  // face's normal and a UV equal to its own position, exactly as the face would have them.
  const Mesh mesh = SweptU();
  // At z = 0 the tilted plane meets the left arm (x = -1) at y = 1.5 and the right arm (x = 1) at
  // y = 1.1. Both are below the arms' ends at y = 2, so the cut runs through their side faces.
  const SliceResult result = MeshSlicer::Slice(mesh, {{0, 1.3f, 0}, {0.2f, 1, 0.1f}});
  ASSERT_TRUE(result.Cut());
  for (const SlicedPiece& piece : result.pieces) {
    const SubMesh body = piece.mesh.SubMeshRange(0);
    for (std::uint32_t i = body.firstIndex; i < body.firstIndex + body.indexCount; i += 3) {
      const auto a = piece.mesh.indices[i], b = piece.mesh.indices[i + 1],
                 c = piece.mesh.indices[i + 2];
      // Worked out from the winding, so the check below also catches a triangle turned over: its
      // dot product would be -1.
      const glm::vec3 face =
          glm::normalize(glm::cross(piece.mesh.positions[b] - piece.mesh.positions[a],
                                    piece.mesh.positions[c] - piece.mesh.positions[a]));
      for (auto v : {a, b, c}) {
        ASSERT_NEAR(glm::dot(piece.mesh.normals[v], face), 1.0f, 1e-4f);
        ASSERT_NEAR(piece.mesh.uvs[v].x, piece.mesh.positions[v].x, 1e-5f);
        ASSERT_NEAR(piece.mesh.uvs[v].y, piece.mesh.positions[v].y, 1e-5f);
      }
    }
  }
}

TEST(MeshSlicer, RecutPiecesStayClosedAndPutNewCapsWithTheOld) {
  // Shards of shards: every later cut meets earlier caps and seams.
  std::vector<Mesh> pieces{Ring()};
  const float volume = MeshVolume(pieces[0]);
  const std::vector<SlicePlane> planes{{{0.1f, 0.2f, 0}, {1, 0.3f, 0.2f}},
                                       {{-0.2f, 0.1f, 0.05f}, {0.1f, 1, -0.4f}},
                                       {{0.0f, 0.0f, 0.1f}, {0.3f, -0.2f, 1}}};
  for (const SlicePlane& plane : planes) {
    std::vector<Mesh> next;
    for (const Mesh& piece : pieces) {
      SliceResult result = MeshSlicer::Slice(piece, plane);
      // A plane that misses a shard gives no pieces, so the shard itself is carried on; dropping
      // it would lose its volume from the sum.
      if (!result.Cut()) {
        next.push_back(piece);
        continue;
      }
      for (SlicedPiece& p : result.pieces) next.push_back(std::move(p.mesh));
    }
    pieces = std::move(next);
  }
  float sum = 0.0f;
  for (const Mesh& piece : pieces) {
    EXPECT_EQ(ClosedSurfaceFault(piece), "");
    // Still two after several cuts: new cap faces join the old ones in the second submesh instead
    // of starting a third.
    EXPECT_EQ(piece.SubMeshCount(), 2);
    sum += MeshVolume(piece);
  }
  // Three planes that each cut every shard in two take one piece to 2, 4 and 8. It is a lower
  // bound, since a cut can leave more than one part on a side.
  EXPECT_GE(pieces.size(), 8u);
  // Looser than the bound for a single cut, as rounding from successive cuts adds up.
  EXPECT_NEAR(sum, volume, volume * 1e-3f);
}

}  // namespace
}  // namespace engine::testing
