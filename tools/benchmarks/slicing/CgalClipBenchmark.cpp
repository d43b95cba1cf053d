// CGAL's plane clip of the sliced benchmarks' meshes, for comparison (built only where CGAL is
// installed). CGAL needs a welded manifold, so seam copies (equal to within 1e-5) are joined and
// the sphere's zero-area pole triangles left out first; the timed clip keeps one side and closes
// it.

#ifdef FLINGBLADE_HAVE_CGAL

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Surface_mesh.h>
#include <benchmark/benchmark.h>

#include "tools/benchmarks/slicing/SlicingBenchmarkMeshes.h"

namespace engine {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SurfaceMesh = CGAL::Surface_mesh<Kernel::Point_3>;

SurfaceMesh Welded(const Mesh& mesh) {
  SurfaceMesh out;
  std::map<std::tuple<long, long, long>, SurfaceMesh::Vertex_index> ids;
  std::vector<SurfaceMesh::Vertex_index> vertexOf;
  for (const glm::vec3& p : mesh.positions) {
    const auto key =
        std::make_tuple(std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f));
    auto found = ids.find(key);
    if (found == ids.end()) found = ids.emplace(key, out.add_vertex({p.x, p.y, p.z})).first;
    vertexOf.push_back(found->second);
  }
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto a = vertexOf[mesh.indices[i]], b = vertexOf[mesh.indices[i + 1]],
               c = vertexOf[mesh.indices[i + 2]];
    if (a != b && b != c && a != c) out.add_face(a, b, c);
  }
  return out;
}

void CgalClip(benchmark::State& state) {
  const SurfaceMesh source = Welded(*BenchmarkSphere(static_cast<int>(state.range(0))));
  const SlicePlane plane = BenchmarkPlane();
  const Kernel::Plane_3 cgalPlane(plane.normal.x, plane.normal.y, plane.normal.z,
                                  -glm::dot(plane.normal, plane.point));
  for (auto _ : state) {
    state.PauseTiming();
    SurfaceMesh mesh = source;
    state.ResumeTiming();
    CGAL::Polygon_mesh_processing::clip(
        mesh, cgalPlane, CGAL::Polygon_mesh_processing::parameters::clip_volume(true));
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["triangles"] = static_cast<double>(source.number_of_faces());
}

BENCHMARK(CgalClip)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

#endif
