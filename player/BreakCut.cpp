/*
 * Makes repeated random plane cuts through one point across the tagged roots of the active scene.
 * Each pass gathers the roots afresh, so pieces that joined them under the same tag can be cut
 * again, and the callback hands each cut's pieces to MoveApart.
 */
#include "player/BreakCut.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/slicing/PlaneCutter.h"
#include "platform/slicing/SliceTarget.h"

namespace flingblade {

void BreakCut::BreakApart(glm::vec3 contactPoint, engine::Bounds bounds) {
  for (int cut = 0; cut < numOfCut; ++cut) {
    const glm::vec3 a = engine::PlaneCutter::RandomPoint(bounds);
    const glm::vec3 b = engine::PlaneCutter::RandomPoint(bounds);
    const glm::vec3 c = engine::PlaneCutter::RandomPoint(bounds);
    // The three points give only the plane's tilt, as the cut passes through contactPoint. The
    // normal is not scaled to unit length here.
    const glm::vec3 normal = glm::cross(b - a, c - a);
    engine::Log::Info("BreakCut: cut {} of {} through ({}, {}, {})", cut + 1, numOfCut,
                      contactPoint.x, contactPoint.y, contactPoint.z);
    // A copy: the pieces of this cut join the scene's roots while it runs.
    const std::vector<engine::SceneObject*> roots =
        engine::Engine::Current().Scenes().ActiveScene().Roots();
    int targets = 0;
    for (engine::SceneObject* root : roots) {
      // Only the root's tag counts; descendants are cut whatever their own tags.
      if (!root->ActiveInHierarchy() || !root->CompareTag("BreakObject")) continue;
      for (engine::SliceTarget* target : root->GetComponentsInChildren<engine::SliceTarget>()) {
        // A handle, so a callback that outlives this component does nothing.
        const engine::Handle<BreakCut> self(this);
        if (engine::Cutter::Cut(
                *target, contactPoint, normal,
                [self](const engine::CutInfo& info, const engine::CreationData& created) {
                  if (self) self->MoveApart(info, created);
                })) {
          ++targets;
        }
      }
    }
    engine::Log::Info("BreakCut: cut {} reached {} targets", cut + 1, targets);
  }
}

}  // namespace flingblade
