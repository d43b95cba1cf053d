#pragma once
// Registers the slicer's components (Cutter, PlaneCutter, SliceTarget) for templates.

namespace engine {

void RegisterSlicingTypes();

}  // namespace engine
