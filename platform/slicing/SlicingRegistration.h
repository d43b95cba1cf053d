#pragma once
// Registers the slicer's components (Cutter, PlaneCutter, SliceTarget) for templates, and adds
// its worker (for asynchronous cuts) to an engine.

namespace engine {

class Engine;

void RegisterSlicingTypes();
// Once per engine, at start-up: systems must not be added while the frame walks them.
void InstallSlicing(Engine& engine);

}  // namespace engine
