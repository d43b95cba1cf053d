#pragma once
// A listener written in a template: a method, called by its registered name, of a component on
// a scene object. When the call names no argument it passes the event's own (a text, a number
// or a flag). A target destroyed since, or a method it does not have, logs and calls nothing.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine::ui {

struct PersistentCall {
  Handle<SceneObject> target;
  std::string component;  // the registered type name; empty: any component with the method
  std::string method;
  nlohmann::json argument;

  void Invoke(const nlohmann::json& eventArgument) const;
};

}  // namespace engine::ui
