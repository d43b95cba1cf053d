// Cost of one plane cut of a closed mesh of about 1k, 5k and 20k triangles (a UV sphere, cut
// off-centre and tilted so the section is a long ring of new vertices):
//   SliceWithCaps        the mesh work alone: both pieces, capped;
//   SliceWithCapsHulls   what a cut of rigid pieces computes off the scene: the capped pieces
//                        measured, recentred and each given a reduced convex hull;
//   CutterRigidPieces    a synchronous Cutter::Cut in a scene: the above plus the two piece
//                        objects with their bodies, hull colliders and slice targets.
// Where CGAL is installed, CgalClip clips the same mesh by the same plane (one side, closed).

#include <memory>

#include <benchmark/benchmark.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/slicing/CutJob.h"
#include "platform/slicing/Cutter.h"
#include "tools/benchmarks/slicing/SlicingBenchmarkMeshes.h"

namespace engine {
namespace {

void SliceWithCaps(benchmark::State& state) {
  const std::shared_ptr<Mesh> mesh = BenchmarkSphere(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SliceResult result = MeshSlicer::Slice(*mesh, BenchmarkPlane());
    benchmark::DoNotOptimize(result);
  }
  state.counters["triangles"] = mesh->TriangleCount();
}

void SliceWithCapsHulls(benchmark::State& state) {
  CutRequest request;
  request.mesh = BenchmarkSphere(static_cast<int>(state.range(0)));
  request.plane = BenchmarkPlane();
  request.hulls = true;
  for (auto _ : state) {
    PreparedCut prepared = CutJob::Run(request);
    benchmark::DoNotOptimize(prepared);
  }
  state.counters["triangles"] = request.mesh->TriangleCount();
}

void CutterRigidPieces(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  InstallPhysics(engine);
  const std::shared_ptr<Mesh> mesh = BenchmarkSphere(static_cast<int>(state.range(0)));
  Cutter* cutter = CreateObject("cutter")->AddComponent<Cutter>();
  const SlicePlane plane = BenchmarkPlane();
  for (auto _ : state) {
    state.PauseTiming();
    SceneObject* object = CreateObject("target");
    object->AddComponent<MeshFilter>()->mesh = mesh;
    object->AddComponent<MeshRenderer>();
    SliceTarget* target = object->AddComponent<SliceTarget>();
    CreationData made;
    state.ResumeTiming();
    cutter->Cut(*target, plane.point, plane.normal,
                [&made](const CutInfo&, const CreationData& created) { made = created; });
    state.PauseTiming();
    for (const CreatedPiece& piece : made.pieces) Destroy(piece.object.Get());
    engine.RunFrame(1.0 / 60.0);
    state.ResumeTiming();
  }
  state.counters["triangles"] = mesh->TriangleCount();
}

BENCHMARK(SliceWithCaps)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SliceWithCapsHulls)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CutterRigidPieces)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
