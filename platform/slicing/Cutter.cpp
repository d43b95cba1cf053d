/*
 * Carries a cut from the request to the finished pieces. CutWith checks and captures the target,
 * lets the slicing worker or the calling thread do the mesh work, and hands the result to one
 * closure that builds the pieces and calls back. ShatterWith drives the same path recursively,
 * starting the next cuts from the callback of the last one. Settings are copied from the Cutter at
 * the start, since the callback may run long after the call has returned.
 */
#include "platform/slicing/Cutter.h"

#include <algorithm>
#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/slicing/PieceBuilder.h"
#include "platform/slicing/SliceWorker.h"

namespace engine {

namespace {

// The flag is static, so the warning appears once per run, however many cutters there are.
void WarnNoWorker() {
  static bool warned = false;
  if (warned) return;
  warned = true;
  Log::Warning(
      "Cutter: an asynchronous cut with no slicing worker (InstallSlicing) is made at once");
}

// Counts the ancestors: a root has depth 0, and a parent sorts before its children.
int Depth(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) ++depth;
  return depth;
}

void MoveApartBy(const CutInfo& info, const CreationData& created, float distance) {
  // Bones of a ragdoll nest: every moved object gets its new place from where it was, parents
  // first, so a child is not carried twice.
  std::vector<std::pair<SceneObject*, glm::vec3>> moves;
  for (const CreatedPiece& piece : created.pieces) {
    if (!piece.target || !piece.target->allowMoving) continue;
    // With normal (0, 1, 0) and distance 0.02, a piece on side -1 gets the offset (0, -0.02, 0).
    const glm::vec3 offset = info.plane.normal * (distance * static_cast<float>(piece.side));
    for (const Handle<SceneObject>& object : piece.moved) {
      if (object) moves.emplace_back(object.Get(), object->GetTransform().Position() + offset);
    }
  }
  std::stable_sort(moves.begin(), moves.end(),
                   [](const auto& a, const auto& b) { return Depth(*a.first) < Depth(*b.first); });
  for (const auto& [object, position] : moves) object->GetTransform().SetPosition(position);
}

// True means that the cut was accepted, not that pieces exist: the plane may still miss the mesh,
// or the target may be gone when the result arrives, and then onCreated is not called.
bool CutWith(const CutSettings& settings, SliceTarget& target, glm::vec3 worldPoint,
             glm::vec3 worldNormal, OnCreated onCreated) {
  const SlicePlane plane = SlicePlane{worldPoint, worldNormal}.Normalised();
  if (plane.normal == glm::vec3(0.0f) || !target.IsActiveAndEnabled()) return false;
  if (target.Root().IsBeingDestroyed() || !target.Root().ActiveInHierarchy()) return false;
  auto request = std::make_shared<CutRequest>();
  auto context = std::make_shared<CutContext>();
  if (!PieceBuilder::Capture(target, plane, settings, *request, *context)) return false;

  // Owns all it needs, because it may run after this function has returned. The target is held by
  // handle, so a target destroyed in the meantime drops the result.
  auto apply = [settings, context, handle = Handle<SliceTarget>(&target),
                onCreated = std::move(onCreated)](PreparedCut& prepared) {
    SliceTarget* live = handle.Get();
    if (!live) return;
    CutInfo info;
    CreationData created;
    if (!PieceBuilder::Build(*live, *context, prepared, settings, info, created)) return;
    if (onCreated) onCreated(info, created);
  };
  Engine& engine = Engine::Current();
  if (settings.asynchronous) {
    if (SliceWorker* worker = SliceWorker::Of(engine)) {
      worker->Submit(std::move(*request), std::move(apply));
      return true;
    }
    WarnNoWorker();
  }
  PreparedCut prepared = CutJob::Run(*request);
  if (const PhysicsWorld* world = PhysicsWorld::Current(); world && world->Locked()) {
    // Bodies cannot join the world while it steps: the pieces come once it has stepped.
    if (SliceWorker* worker = SliceWorker::Of(engine)) {
      worker->ApplyAtEndOfFrame(std::move(prepared), std::move(apply));
    } else {
      // The shared_ptr lets this non-mutable lambda pass apply a PreparedCut it can modify, and
      // lets the closure be copied without copying the meshes.
      engine.PostToMainThread([prepared = std::make_shared<PreparedCut>(std::move(prepared)),
                               apply = std::move(apply)] { apply(*prepared); });
    }
  } else {
    apply(prepared);
  }
  return true;
}

// Each level makes one cut and passes cuts - 1 on to the pieces, so cuts = 1 cuts once and the
// calls at 0 return at once. All levels cut through the same worldPoint, with a new normal drawn
// for each cut.
void ShatterWith(const CutSettings& settings, SliceTarget& target, glm::vec3 worldPoint, int cuts,
                 const std::function<glm::vec3()>& drawNormal) {
  if (cuts <= 0 || !drawNormal) return;
  CutWith(
      settings, target, worldPoint, drawNormal(),
      [settings, worldPoint, cuts, drawNormal](const CutInfo& info, const CreationData& created) {
        MoveApartBy(info, created, settings.separationDistance);
        for (const CreatedPiece& piece : created.pieces) {
          if (piece.target) {
            ShatterWith(settings, *piece.target, worldPoint, cuts - 1, drawNormal);
          }
        }
      });
}

// A snapshot: changing these fields on the cutter later does not affect a cut or shatter already
// under way.
CutSettings SettingsOf(Cutter& cutter) {
  CutSettings settings;
  settings.cutter = &cutter;
  settings.separationDistance = cutter.separationDistance;
  settings.destroyCutObject = cutter.destroyCutObject;
  settings.asynchronous = cutter.asynchronous;
  settings.vertexThreshold = cutter.vertexThreshold;
  settings.defaultCapMaterial = cutter.defaultCapMaterial;
  return settings;
}

}  // namespace

bool Cutter::Cut(SliceTarget& target, glm::vec3 worldPoint, glm::vec3 worldNormal,
                 OnCreated onCreated) {
  return CutWith(SettingsOf(*this), target, worldPoint, worldNormal, std::move(onCreated));
}

void Cutter::MoveApart(const CutInfo& info, const CreationData& created) const {
  MoveApartBy(info, created, separationDistance);
}

void Cutter::Shatter(SliceTarget& target, glm::vec3 worldPoint, int cuts,
                     std::function<glm::vec3()> drawNormal) {
  ShatterWith(SettingsOf(*this), target, worldPoint, cuts, drawNormal);
}

void Cutter::RegisterType(ComponentRegistry& registry) {
  registry.Register<Cutter>("Cutter")
      .Field("separationDistance", &Cutter::separationDistance)
      .Field("destroyCutObject", &Cutter::destroyCutObject)
      .Field("asynchronous", &Cutter::asynchronous)
      .Field("vertexThreshold", &Cutter::vertexThreshold)
      .Field("defaultCapMaterial", &Cutter::defaultCapMaterial);
}

}  // namespace engine
