/*
 * Resolves a stored listener to a component on its target and has the registry call the method,
 * stopping at the first match.
 */
#include "platform/ui/PersistentCall.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace engine::ui {

void PersistentCall::Invoke(const nlohmann::json& eventArgument) const {
  SceneObject* object = target.Get();
  if (!object) {
    Log::Warning("event listener '{}': its target object is gone", method);
    return;
  }
  ComponentRegistry& registry = ComponentRegistry::Instance();
  for (Component* c : object->GetComponents<Component>()) {
    const ComponentType* type = registry.TypeOf(*c);
    if (!type) continue;
    // A given component name selects by type alone, leaving the method lookup to the registry.
    const bool named =
        component.empty() ? type->methods.count(method) > 0 : type->name == component;
    if (!named) continue;
    // A stored JSON null counts as no argument.
    registry.Invoke(*c, method, argument.is_null() ? eventArgument : argument);
    return;
  }
  Log::Error("event listener: '{}' has no {} with the method '{}'", object->Name(),
             component.empty() ? std::string("component") : component, method);
}

}  // namespace engine::ui
