#pragma once
// An animation state graph: parameters (bools and triggers) and layers of states, each state
// playing a clip at a speed, joined by transitions. A transition fires on its conditions (every
// trigger set, every bool at its value), at an exit time (the share of the clip played, 1 = its
// end), or both; it blends from the old state over its duration in seconds. Transitions from
// "Any" are tried first, from any state but their own destination.
//
// Asset format (assets/<path>.json; clip paths are resources of AnimationClip):
//   {"parameters": [{"name": "isMove", "type": "bool", "default": false},
//                   {"name": "InRange", "type": "trigger"}],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "anim/Idle", "speed": 1}, ...],
//                "transitions": [
//                  {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "InRange"}],
//                   "duration": 0.1},
//                  {"from": "Attack", "to": "Idle", "exitTime": 1},
//                  {"from": "Any", "to": "Dead", "conditions": [{"parameter": "IsDead"}]},
//                  {"from": "Idle", "to": "Walking",
//                   "conditions": [{"parameter": "isMove", "value": true}]}]}]}
// The first layer always plays at full weight; a later layer overrides the bones it animates by
// its weight. A state without a clip holds the pose.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/RuntimeAnimatorController.h"

namespace engine {

enum class ParameterType { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  bool defaultValue = false;
};

struct TransitionCondition {
  int parameter = 0;  // index in the controller's parameters
  bool value = true;  // for a bool; a trigger condition holds while the trigger is set
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  double exitTime = 1.0;
  double duration = 0.0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1.0f;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  // -1 when the layer has no state of that name.
  int FindState(const std::string& stateName) const;
};

class AnimatorController : public RuntimeAnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  // -1 when there is no parameter of that name.
  int FindParameter(const std::string& parameterName) const;

  const AnimatorController& Graph() const override { return *this; }
  std::shared_ptr<AnimationClip> Resolve(
      const std::shared_ptr<AnimationClip>& original) const override {
    return original;
  }

  // nullptr with the reason (naming the file and the field) when the text is not a controller;
  // clips load through Resources.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& root,
                                                      const std::string& name,
                                                      const std::string& file, std::string* error);
};

}  // namespace engine
