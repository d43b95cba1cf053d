/*
 * Builds an animator graph from parsed JSON and finds its states and parameters by name. FromJson
 * reads the parameters first, then each layer's states, default state and transitions, because
 * later parts refer to earlier ones by name and are stored as indices. Every reading step returns
 * false after noting the reason, and the first failure ends the whole read, so a caller gets a
 * complete graph or nullptr. Clips are loaded along the way.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Resources.h"

namespace engine {

// The match is exact, and -1 means none. Transitions and running playback hold these indices, so
// reordering or removing states would make them point elsewhere.
int AnimatorLayer::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

// Also used while the list is still growing, to detect a second parameter of the same name.
int AnimatorController::FindParameter(const std::string& parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

namespace {

using nlohmann::json;

// Keeps a reference to the file name and the caller's error pointer, so it must not outlive
// either. Results go into the arguments, which may be half filled after a failure.
class ControllerReader {
 public:
  ControllerReader(const std::string& file, std::string* error) : file_(file), error_(error) {}

  // Always false, so a check can report and leave in one statement. The place is spelled as a
  // path, such as layers[0].states[1].name, and a null error pointer just drops the text.
  bool Fail(const std::string& where, const std::string& what) const {
    if (error_) *error_ = "animator controller " + file_ + ": " + where + ": " + what;
    return false;
  }
  // Callers pass null for a missing key, so missing, wrongly typed and empty names all fail here
  // with the same message. out changes only on success.
  bool Text(const json& j, const std::string& where, std::string& out) const {
    if (!j.is_string() || j.get<std::string>().empty()) return Fail(where, "expected a name");
    out = j.get<std::string>();
    return true;
  }
  // A missing key succeeds and leaves out as it was, so the caller sets the default beforehand. An
  // explicit null counts as present and fails.
  bool Number(const json& object, const char* key, const std::string& where, double& out) const {
    if (!object.contains(key)) return true;
    if (!object[key].is_number()) return Fail(where + "." + key, "expected a number");
    out = object[key].get<double>();
    return true;
  }
  // Has to run before the list is read: the loops over it assume an array, and a missing key is
  // later replaced by an empty one.
  bool Array(const json& object, const char* key, const std::string& where) const {
    if (!object.contains(key) || object[key].is_array()) return true;
    return Fail(where + "." + key, "expected an array");
  }

  bool Parameters(const json& list, AnimatorController& controller) const {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "parameters[" + std::to_string(i) + "]";
      const json& entry = list[i];
      AnimatorParameter parameter;
      if (!entry.is_object()) return Fail(where, "expected {\"name\": ..., \"type\": ...}");
      if (!Text(entry.value("name", json()), where + ".name", parameter.name)) return false;
      // Fetched as plain JSON first, because asking value() for a string would throw on a number
      // instead of giving a message with the place.
      const json typeValue = entry.value("type", json());
      const std::string type = typeValue.is_string() ? typeValue.get<std::string>() : "";
      if (type == "bool") {
        parameter.type = ParameterType::Bool;
      } else if (type == "trigger") {
        parameter.type = ParameterType::Trigger;
      } else {
        return Fail(where + ".type", "expected \"bool\" or \"trigger\"");
      }
      if (entry.contains("default")) {
        if (!entry["default"].is_boolean())
          return Fail(where + ".default", "expected true or false");
        parameter.defaultValue = entry["default"].get<bool>();
      }
      // Lookup returns the first match, so a second parameter of that name could never be reached.
      // Checking before the push keeps the entry from finding itself.
      if (controller.FindParameter(parameter.name) >= 0) {
        return Fail(where + ".name", "a second parameter named '" + parameter.name + "'");
      }
      controller.parameters.push_back(parameter);
    }
    return true;
  }

  bool States(const json& list, const std::string& where, AnimatorLayer& layer) const {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + ".states[" + std::to_string(i) + "]";
      const json& entry = list[i];
      AnimatorState state;
      if (!entry.is_object()) return Fail(at, "expected {\"name\": ..., \"clip\": ...}");
      if (!Text(entry.value("name", json()), at + ".name", state.name)) return false;
      if (layer.FindState(state.name) >= 0) {
        return Fail(at + ".name", "a second state named '" + state.name + "'");
      }
      // A null clip means the same as none: the state is valid but moves no bones and has length
      // 0.
      if (entry.contains("clip") && !entry["clip"].is_null()) {
        if (!entry["clip"].is_string()) return Fail(at + ".clip", "expected a clip resource path");
        std::string reason;
        state.clip = Resources::Load<AnimationClip>(entry["clip"].get<std::string>(), &reason);
        // One clip that cannot be loaded fails the whole controller, with the loader's reason
        // passed on.
        if (!state.clip) return Fail(at + ".clip", reason);
      }
      double speed = 1.0;
      if (!Number(entry, "speed", at, speed)) return false;
      state.speed = static_cast<float>(speed);
      layer.states.push_back(std::move(state));
    }
    return true;
  }

  // Needs the layer's states and the controller's parameters complete, since names are turned into
  // indices here. Both ends must lie in the same layer.
  bool Transitions(const json& list, const std::string& where, const AnimatorController& controller,
                   AnimatorLayer& layer) const {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + ".transitions[" + std::to_string(i) + "]";
      const json& entry = list[i];
      AnimatorTransition transition;
      std::string from, to;
      if (!entry.is_object()) return Fail(at, "expected {\"from\": ..., \"to\": ...}");
      if (!Text(entry.value("from", json()), at + ".from", from) ||
          !Text(entry.value("to", json()), at + ".to", to)) {
        return false;
      }
      // The word Any skips the lookup and leaves from at its default, so a state of that name
      // cannot be given as a source.
      if (from != "Any") {
        transition.from = layer.FindState(from);
        if (transition.from < 0) return Fail(at + ".from", "no state '" + from + "' in the layer");
      }
      transition.to = layer.FindState(to);
      if (transition.to < 0) return Fail(at + ".to", "no state '" + to + "' in the layer");
      if (!Array(entry, "conditions", at)) return false;
      const json conditions = entry.value("conditions", json::array());
      for (size_t c = 0; c < conditions.size(); ++c) {
        const std::string cat = at + ".conditions[" + std::to_string(c) + "]";
        std::string name;
        if (!conditions[c].is_object()) return Fail(cat, "expected {\"parameter\": ...}");
        if (!Text(conditions[c].value("parameter", json()), cat + ".parameter", name)) return false;
        TransitionCondition condition;
        condition.parameter = controller.FindParameter(name);
        if (condition.parameter < 0) return Fail(cat + ".parameter", "no parameter '" + name + "'");
        // Without a value the condition keeps its default. For a trigger the value is checked for
        // type but has no effect in playback.
        if (conditions[c].contains("value")) {
          if (!conditions[c]["value"].is_boolean()) {
            return Fail(cat + ".value", "expected true or false");
          }
          condition.value = conditions[c]["value"].get<bool>();
        }
        transition.conditions.push_back(condition);
      }
      // Presence alone decides, so an exit time of 0 is still an exit time and enough without
      // conditions.
      transition.hasExitTime = entry.contains("exitTime");
      if (!Number(entry, "exitTime", at, transition.exitTime) ||
          !Number(entry, "duration", at, transition.duration)) {
        return false;
      }
      // Zero is allowed and means an immediate switch without a blend.
      if (transition.duration < 0)
        return Fail(at + ".duration", "a blend cannot take less than 0 s");
      if (!transition.hasExitTime && transition.conditions.empty()) {
        // It would fire on every frame.
        return Fail(at, "a transition needs conditions or an exit time");
      }
      layer.transitions.push_back(std::move(transition));
    }
    return true;
  }

  bool Layers(const json& list, AnimatorController& controller) const {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "layers[" + std::to_string(i) + "]";
      const json& entry = list[i];
      AnimatorLayer layer;
      if (!entry.is_object()) return Fail(where, "expected {\"name\": ..., \"states\": [...]}");
      layer.name = "Layer " + std::to_string(i);
      if (entry.contains("name") && !Text(entry["name"], where + ".name", layer.name)) return false;
      double weight = 1.0;
      if (!Number(entry, "weight", where, weight)) return false;
      layer.weight = static_cast<float>(weight);
      if (!Array(entry, "states", where) || !Array(entry, "transitions", where)) return false;
      if (!States(entry.value("states", json::array()), where, layer)) return false;
      if (layer.states.empty()) return Fail(where + ".states", "a layer needs at least one state");
      // Can be resolved only once the states are read. Without the key the layer keeps its
      // built-in index, which the animator clamps to the states there are.
      if (entry.contains("defaultState")) {
        std::string name;
        if (!Text(entry["defaultState"], where + ".defaultState", name)) return false;
        layer.defaultState = layer.FindState(name);
        if (layer.defaultState < 0) {
          return Fail(where + ".defaultState", "no state '" + name + "' in the layer");
        }
      }
      if (!Transitions(entry.value("transitions", json::array()), where, controller, layer)) {
        return false;
      }
      controller.layers.push_back(std::move(layer));
    }
    return true;
  }

 private:
  const std::string& file_;
  std::string* error_;
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& root,
                                                                 const std::string& name,
                                                                 const std::string& file,
                                                                 std::string* error) {
  const ControllerReader reader(file, error);
  if (!root.is_object()) {
    reader.Fail("the file", "expected an object with \"parameters\" and \"layers\"");
    return nullptr;
  }
  if (!reader.Array(root, "parameters", "the file") || !reader.Array(root, "layers", "the file")) {
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->name = name;
  // The order of the two calls matters: transition conditions look up parameters that must already
  // be in the controller.
  if (!reader.Parameters(root.value("parameters", json::array()), *controller) ||
      !reader.Layers(root.value("layers", json::array()), *controller)) {
    return nullptr;
  }
  // A missing list was read as an empty one, so this also catches a file without any layers key.
  if (controller->layers.empty()) {
    reader.Fail("layers", "a controller needs at least one layer");
    return nullptr;
  }
  return controller;
}

}  // namespace engine
