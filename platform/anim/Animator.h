#pragma once
// Plays an animator controller on the bones below its object. It evaluates in its Update with the
// frame's scaled time: each layer's state advances, the clip events passed in this frame fire, then
// at most one transition per layer fires, and the pose is written to the bones' local rotations
// and positions.
//
// Events call the method of the event's name (as registered with ComponentRegistry) on every
// component of this object that has one. An event at time t fires in the frame whose step goes
// from before t to t or past it, once per pass of a loop; a step that covers several passes fires
// it once for each (up to 64). An event at the very time a state starts at fires in its first
// step. A handler may Play another state or replace the controller: the old state's remaining
// events of that step are then dropped.
//
// The current state changes at once: when a transition starts (its blend still running) and when
// Play is called. A disabled animator keeps its state and pose and resumes from them.

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace engine {

class SceneObject;
class AnimatorController;
struct AnimatorState;

class Animator : public Component {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  const std::shared_ptr<RuntimeAnimatorController>& Controller() const { return controller_; }
  // Starts afresh: parameters at their defaults, every layer in its default state at its start.
  void SetController(std::shared_ptr<RuntimeAnimatorController> controller);

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // A trigger stays set until a transition that needs it fires, or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // Jumps to the state of that name without a blend. layer kAllLayers plays it on every layer
  // that has it. normalizedTime is the share of the clip to start at; kKeepTime starts at the
  // beginning unless the layer is already in that state, which then goes on undisturbed.
  void Play(const std::string& state, int layer = kAllLayers, float normalizedTime = kKeepTime);

  // Of layer 0 unless another is named; "" with no controller.
  std::string GetCurrentStateName(int layer = 0) const;
  bool IsName(const std::string& state) const { return GetCurrentStateName(0) == state; }
  // The share of the current state's clip played (past 1 once a clip that does not loop ended).
  double GetCurrentNormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  void Awake() override;
  void Update() override;

 private:
  friend void RegisterAnimTypes();

  struct LayerPlayback {
    int state = -1;
    double time = 0;  // seconds into the state, already scaled by the state's speed
    int previous = -1;
    double previousTime = 0;
    double blendElapsed = 0;
    double blendDuration = 0;
    bool entered = true;  // events at the very start are still due
  };
  struct BoneBinding {
    std::shared_ptr<const AnimationClip> clip;  // keeps the key's address from being reused
    std::vector<Handle<SceneObject>> bones;     // by curve of the clip; missing bones stay empty
  };
  struct BonePose {
    Transform* bone = nullptr;
    bool hasRotation = false;
    bool hasPosition = false;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
  };
  // A few dozen bones at most: a list searched in order beats a map and allocates nothing once
  // it has grown to the largest pose.
  using Pose = std::vector<BonePose>;
  static BonePose& Entry(Pose& pose, Transform* bone);
  static const BonePose* Find(const Pose& pose, const Transform* bone);

  const AnimatorController* Graph() const;
  int ParameterIndex(const std::string& name, bool trigger) const;
  bool Ready();
  void Restart();
  void PlayOnLayer(int layer, int state, float normalizedTime);
  void StepLayer(int layer, double deltaTime);
  // False when a handler changed the state or the controller: the rest of the step is void.
  bool FireEvents(int layer, const AnimationClip& clip, double from, double to);
  void SendEvent(const AnimationClip& clip, const AnimationEvent& event);
  void TakeTransitions(int layer);
  double LengthOf(const AnimatorState& state) const;
  void ApplyPose();
  void SamplePose(const std::shared_ptr<AnimationClip>& clip, double stateTime, Pose& pose);
  const std::vector<Handle<SceneObject>>& BonesOf(const std::shared_ptr<AnimationClip>& clip);
  void WarnOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<RuntimeAnimatorController> controller_;
  float speed_ = 1.0f;
  std::vector<bool> values_;  // by parameter index
  std::vector<LayerPlayback> layers_;
  // Bumped whenever the state of any layer is changed from outside the step (Play, a new
  // controller), so an event handler that does so stops the events of the old state.
  unsigned revision_ = 0;
  const RuntimeAnimatorController* builtFor_ = nullptr;
  std::unordered_map<const AnimationClip*, BoneBinding> bindings_;
  Pose target_, source_;  // scratch of ApplyPose, kept to reuse their storage
  mutable std::set<std::string> warned_;
};

}  // namespace engine
