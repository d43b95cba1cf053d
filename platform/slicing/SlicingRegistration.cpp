/*
 * Makes the slicer's components known by name and gives an engine its worker, both safe to repeat
 * because each looks first for what it would add.
 */
#include "platform/slicing/SlicingRegistration.h"

#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/slicing/Cutter.h"
#include "platform/slicing/PlaneCutter.h"
#include "platform/slicing/SliceTarget.h"
#include "platform/slicing/SliceWorker.h"

namespace engine {

void RegisterSlicingTypes() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  // One type stands for all three: SliceTarget is registered first, so finding it means this
  // function has run.
  if (registry.Find("SliceTarget")) return;
  SliceTarget::RegisterType(registry);
  Cutter::RegisterType(registry);  // before the kinds that take over its fields
  PlaneCutter::RegisterType(registry);
}

void InstallSlicing(Engine& engine) {
  if (!engine.FindSystem<SliceWorker>()) engine.AddSystem(std::make_unique<SliceWorker>());
}

}  // namespace engine
