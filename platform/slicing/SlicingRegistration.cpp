#include "platform/slicing/SlicingRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/slicing/Cutter.h"
#include "platform/slicing/PlaneCutter.h"
#include "platform/slicing/SliceTarget.h"

namespace engine {

void RegisterSlicingTypes() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  if (registry.Find("SliceTarget")) return;
  SliceTarget::RegisterType(registry);
  Cutter::RegisterType(registry);  // before the kinds that take over its fields
  PlaneCutter::RegisterType(registry);
}

}  // namespace engine
