/*
 * Shatters the slice targets below the cutter's parent, cutting each through the cutter's own
 * position, and does nothing when the cutter has no parent.
 */
#include "platform/slicing/PlaneCutter.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"

namespace engine {

glm::vec3 PlaneCutter::RandomPoint(const Bounds& box) {
  const glm::vec3 lo = box.Min(), hi = box.Max();
  return {Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y), Random::Range(lo.z, hi.z)};
}

void PlaneCutter::CutTargets() {
  const SceneObject* parent = Owner().Parent();
  if (!parent) return;
  const glm::vec3 point = GetTransform().Position();
  const Bounds box = bounds;
  for (SliceTarget* target : parent->GetComponentsInChildren<SliceTarget>()) {
    // Subtracting two points cancels the box's position, so only its extents shape the direction:
    // a box flat in y gives normals whose y is 0.
    Shatter(*target, point, cutCount, [box] { return RandomPoint(box) - RandomPoint(box); });
  }
}

void PlaneCutter::RegisterType(ComponentRegistry& registry) {
  registry.Register<PlaneCutter>("PlaneCutter")
      .Inherits("Cutter")
      .Field("cutCount", &PlaneCutter::cutCount);
}

}  // namespace engine
