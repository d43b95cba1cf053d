#pragma once
// Keyframes of bone rotations and positions by bone path (names below the animator's object,
// separated by '/'; "" is the object itself), and events that call a method by name.
//
// Asset format (assets/<path>.json), times in seconds, rotations in Euler degrees (z, x, y):
//   {"name": "Throw", "length": 0.8, "loop": false,
//    "bones": {"Body/ArmR": {"rotation": [{"time": 0, "value": [0, 0, 0]},
//                                         {"time": 0.4, "value": [0, 0, 120]}],
//                            "position": [{"time": 0, "value": [0.2, 1.1, 0]}]}},
//    "events": [{"time": 0.35, "function": "AttackRange", "argument": 1}]}
// "name" defaults to the last part of the path, "length" to the time of the last key or event.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace engine {

struct RotationKey {
  double time = 0;
  glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct PositionKey {
  double time = 0;
  glm::vec3 value{0.0f};
};

struct BoneCurve {
  std::string path;
  std::vector<RotationKey> rotations;  // in time order
  std::vector<PositionKey> positions;  // in time order
};

struct AnimationEvent {
  double time = 0;
  std::string function;
  nlohmann::json argument;  // null when the method takes none
};

class AnimationClip {
 public:
  AnimationClip(std::string name, double length, bool loop)
      : name_(std::move(name)), length_(length), loop_(loop) {}

  const std::string& Name() const { return name_; }
  double Length() const { return length_; }
  bool Loop() const { return loop_; }

  // Keys and events are kept sorted by time whatever order they are added in.
  void AddCurve(BoneCurve curve);
  void AddEvent(AnimationEvent event);
  const std::vector<BoneCurve>& Curves() const { return curves_; }
  const std::vector<AnimationEvent>& Events() const { return events_; }

  // Time within the clip for a time since the state began: a loop wraps, otherwise it holds at
  // the end.
  double LocalTime(double stateTime) const;

  // Interpolated between the keys around the time (rotations along the shortest arc); the first
  // key's value before it and the last key's after it. A curve must have at least one key.
  static glm::quat Sample(const std::vector<RotationKey>& keys, double time);
  static glm::vec3 Sample(const std::vector<PositionKey>& keys, double time);

  // nullptr with the reason (naming the file and the field) when the text is not a clip.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& root,
                                                 const std::string& defaultName,
                                                 const std::string& file, std::string* error);

 private:
  std::string name_;
  double length_;
  bool loop_;
  std::vector<BoneCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
