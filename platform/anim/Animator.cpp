/*
 * Plays a controller's state graph on bones. Update moves the layers on one after another:
 * StepLayer adds the frame's time, FireEvents calls handlers for the clip events passed, and
 * TakeTransitions may switch the state; ApplyPose then writes the sampled clips to the bones.
 * Parameter setters store into values_, which later transition checks read. Restart sizes values_
 * and layers_ to the graph's indices and notes the controller in builtFor_; Play and those setters
 * rebuild through Ready first, while const queries that need the graph give an empty answer
 * instead. Handlers may call back into the animator mid-step, which revision_ reveals.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
// A clip far shorter than a frame would otherwise fire its events thousands of times a step.
constexpr long long kMaximumPassesPerStep = 64;
}  // namespace

const AnimatorController* Animator::Graph() const {
  return controller_ ? &controller_->Graph() : nullptr;
}

// The key, not the message, decides what counts as a repeat. Restart leaves warned_ alone, so a
// key already used stays silent under a new controller too.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  if (warned_.insert(key).second) Log::Warning("animator on '{}': {}", Owner().Name(), message);
}

// Restarts even when the same controller is passed again, and at once rather than at the next
// Update, so a clip event handler calling this empties and refills layers_ in the middle of
// StepLayer.
void Animator::SetController(std::shared_ptr<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  Restart();
}

void Animator::Awake() {
  Ready();
}

bool Animator::Ready() {
  // The controller field may be set by a template after construction, or a caller may reach the
  // animator before its Awake: build the playback for whatever controller is there now.
  if (builtFor_ != controller_.get()) Restart();
  return controller_ != nullptr;
}

// The old playback is cleared before the check for a graph, so without a controller layers_ is
// empty and the range checks of the layer queries fail as they should. Raising revision_ tells a
// running FireEvents that its state is gone.
void Animator::Restart() {
  ++revision_;
  builtFor_ = controller_.get();
  bindings_.clear();
  values_.clear();
  layers_.clear();
  const AnimatorController* graph = Graph();
  if (!graph) return;
  for (const AnimatorParameter& parameter : graph->parameters) {
    // A trigger starts unset even if the asset gives it a default of true; the default counts for
    // bools alone.
    values_.push_back(parameter.type == ParameterType::Bool && parameter.defaultValue);
  }
  for (const AnimatorLayer& layer : graph->layers) {
    LayerPlayback playback;
    const int count = static_cast<int>(layer.states.size());
    // An index past the end falls back to the last state: 5 with three states becomes 2. The empty
    // layer is split off first because std::clamp needs its lower bound not to exceed the upper
    // one; -1 marks a layer with nothing to play.
    playback.state = count == 0 ? -1 : std::clamp(layer.defaultState, 0, count - 1);
    layers_.push_back(playback);
  }
}

// Gives -1 for every failure, which the callers turn into no effect or false. The trigger flag
// names the kind the caller expects, so a bool cannot be set as a trigger or the other way round.
int Animator::ParameterIndex(const std::string& name, bool trigger) const {
  const AnimatorController* graph = Graph();
  if (!graph) {
    WarnOnce("no controller", "it has no controller, so parameter '" + name + "' does nothing");
    return -1;
  }
  // Setters have called Ready by now, so this concerns GetBool, which is const and cannot rebuild.
  // Until the playback is built values_ may not fit this graph, and indexing it could run past its
  // end.
  if (builtFor_ != controller_.get()) return -1;  // read before the playback was built
  const int index = graph->FindParameter(name);
  if (index < 0) {
    WarnOnce("parameter " + name,
             "controller '" + graph->name + "' has no parameter '" + name + "'");
    return -1;
  }
  if ((graph->parameters[index].type == ParameterType::Trigger) != trigger) {
    WarnOnce("kind " + name, "parameter '" + name + "' is " + (trigger ? "a bool" : "a trigger") +
                                 ", not " + (trigger ? "a trigger" : "a bool"));
    return -1;
  }
  return index;
}

void Animator::SetBool(const std::string& name, bool value) {
  Ready();
  if (const int index = ParameterIndex(name, false); index >= 0) values_[index] = value;
}

bool Animator::GetBool(const std::string& name) const {
  const int index = ParameterIndex(name, false);
  return index >= 0 && values_[index];
}

void Animator::SetTrigger(const std::string& name) {
  Ready();
  if (const int index = ParameterIndex(name, true); index >= 0) values_[index] = true;
}

void Animator::ResetTrigger(const std::string& name) {
  Ready();
  if (const int index = ParameterIndex(name, true); index >= 0) values_[index] = false;
}

// In clip seconds, without the state's speed, because playback.time has that speed applied
// already. 0 stands for no clip, and callers treat such a state as already played through.
double Animator::LengthOf(const AnimatorState& state) const {
  const std::shared_ptr<AnimationClip> clip =
      state.clip ? controller_->Resolve(state.clip) : nullptr;
  return clip ? clip->Length() : 0.0;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  const AnimatorController* graph = Ready() ? Graph() : nullptr;
  if (!graph) {
    WarnOnce("no controller", "it has no controller to play '" + state + "' with");
    return;
  }
  // kAllLayers is itself -1, so it has to be let through before negative layers are refused.
  if (layer != kAllLayers && (layer < 0 || layer >= static_cast<int>(graph->layers.size()))) {
    WarnOnce("layer " + std::to_string(layer),
             "controller '" + graph->name + "' has no layer " + std::to_string(layer));
    return;
  }
  bool found = false;
  for (int i = 0; i < static_cast<int>(graph->layers.size()); ++i) {
    if (layer != kAllLayers && i != layer) continue;
    const int index = graph->layers[i].FindState(state);
    if (index < 0) continue;
    found = true;
    PlayOnLayer(i, index, normalizedTime);
  }
  // With kAllLayers, layers lacking the state are passed over silently; the warning comes only
  // when no layer had it.
  if (!found) {
    WarnOnce("state " + state,
             "controller '" + graph->name + "' has no state '" + state + "'" +
                 (layer == kAllLayers ? "" : " in layer " + std::to_string(layer)));
  }
}

void Animator::PlayOnLayer(int layer, int state, float normalizedTime) {
  LayerPlayback& playback = layers_[layer];
  const bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
  // Leaving before revision_ is raised matters: a handler that asks for the state already playing
  // neither restarts it, nor cuts its blend, nor drops the remaining events of the step.
  if (keep && playback.state == state) return;
  ++revision_;
  playback.state = state;
  // A share of 0.25 on a 0.8 s clip starts at 0.2 s. The kept case is handled apart because
  // negative infinity times a length gives no usable time.
  playback.time = keep ? 0.0 : normalizedTime * LengthOf(Graph()->layers[layer].states[state]);
  playback.previous = -1;
  playback.entered = true;
}

std::string Animator::GetCurrentStateName(int layer) const {
  const AnimatorController* graph = builtFor_ == controller_.get() ? Graph() : nullptr;
  if (!graph || layer < 0 || layer >= static_cast<int>(layers_.size())) return "";
  const int state = layers_[layer].state;
  return state < 0 ? "" : graph->layers[layer].states[state].name;
}

// Whole passes of a loop are not taken off: 2 s into a 0.8 s clip gives 2.5. A state without a
// clip length reports 1, as if finished, and a layer without a state 0.
double Animator::GetCurrentNormalizedTime(int layer) const {
  const AnimatorController* graph = builtFor_ == controller_.get() ? Graph() : nullptr;
  if (!graph || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0;
  const LayerPlayback& playback = layers_[layer];
  if (playback.state < 0) return 0.0;
  const double length = LengthOf(graph->layers[layer].states[playback.state]);
  return length > 0 ? playback.time / length : 1.0;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].previous >= 0;
}

void Animator::Update() {
  // Held for the whole step: an event handler may replace the controller.
  const std::shared_ptr<RuntimeAnimatorController> controller = controller_;
  if (!Ready()) return;
  const double deltaTime = static_cast<double>(Time::DeltaTime()) * speed_;
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
    StepLayer(i, deltaTime);
    // After a replacement the other layers and the pose are skipped for this frame, since the
    // graph this step began with is no longer the current one. A mere Play does not end the loop,
    // so its new state is posed in this same Update.
    if (controller_ != controller) return;
  }
  ApplyPose();
}

void Animator::StepLayer(int layer, double deltaTime) {
  const AnimatorLayer& graphLayer = Graph()->layers[layer];
  LayerPlayback& playback = layers_[layer];
  if (playback.state < 0) return;
  if (playback.previous >= 0) {
    // The blend runs on the animator's time, not the state's speed, and takes the absolute value
    // so that it also finishes when playing backwards. With a 0.25 s blend and 0.1 s steps it ends
    // on the third step, before the transitions are looked at, so the new state may leave in that
    // very step.
    playback.blendElapsed += std::abs(deltaTime);
    playback.previousTime += deltaTime * graphLayer.states[playback.previous].speed;
    if (playback.blendElapsed >= playback.blendDuration) playback.previous = -1;
  }
  const AnimatorState& state = graphLayer.states[playback.state];
  const double from = playback.time;
  playback.time += deltaTime * state.speed;
  if (const auto clip = state.clip ? controller_->Resolve(state.clip) : nullptr) {
    // A handler may have rebuilt layers_, leaving the playback reference dangling, so nothing may
    // touch it after a false result. Returning here also keeps the entered flag of a newly played
    // state, whose start events are still due.
    if (!FireEvents(layer, *clip, from, playback.time)) return;
  }
  layers_[layer].entered = false;
  TakeTransitions(layer);
}

// Finds events by laying the clip's passes end to end on the state's unwrapped time. For a 0.8 s
// loop with an event at 0.35, a step from 0.7 to 1.2 covers passes 0 and 1; the event falls at
// 0.35, already passed, and at 1.15, which fires. A step that stands still or runs backwards fires
// nothing unless the state was just entered.
bool Animator::FireEvents(int layer, const AnimationClip& clip, double from, double to) {
  const bool entered = layers_[layer].entered;
  if (clip.Events().empty() || (to <= from && !entered)) return true;
  const double length = clip.Length();
  const bool loops = clip.Loop() && length > 0;
  const long long firstPass = loops ? static_cast<long long>(std::floor(from / length)) : 0;
  const long long lastPass = loops ? std::min(static_cast<long long>(std::floor(to / length)),
                                              firstPass + kMaximumPassesPerStep - 1)
                                   : 0;
  const unsigned revision = revision_;
  const auto* controller = controller_.get();
  for (long long pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& event : clip.Events()) {
      const double at = pass * length + event.time;
      // The start is excluded and the end included, so an event exactly on the border of two steps
      // fires in the first and not again in the second. A state just entered had no earlier step,
      // so its start counts as well.
      const bool due = (from < at && at <= to) || (entered && at == from);
      if (!due) continue;
      SendEvent(clip, event);
      // Checked between events, so each event still reaches all its receivers. Both tests are
      // needed: revision_ catches Play and setting the same controller again, the pointer a
      // controller field changed without Restart.
      if (revision_ != revision || controller_.get() != controller) return false;
    }
  }
  return true;
}

void Animator::SendEvent(const AnimationClip& clip, const AnimationEvent& event) {
  // A handler may add or destroy components; walk a snapshot through handles.
  std::vector<Handle<Component>> receivers;
  ComponentRegistry& registry = ComponentRegistry::Instance();
  for (const auto& component : Owner().Components()) {
    const ComponentType* type = registry.TypeOf(*component);
    if (type && type->methods.count(event.function)) receivers.emplace_back(component.get());
  }
  if (receivers.empty()) {
    WarnOnce("event " + clip.Name() + "/" + event.function,
             "clip '" + clip.Name() + "' calls '" + event.function +
                 "', but no component of the object has a method of that name");
    return;
  }
  for (const Handle<Component>& receiver : receivers) {
    if (receiver) registry.Invoke(*receiver, event.function, event.argument);
  }
}

// Transitions out of any state come first and may interrupt a blend; the current state's own wait
// until no blend is running. Within each group the first ready one in list order wins.
void Animator::TakeTransitions(int layer) {
  const AnimatorController& graph = *Graph();
  const AnimatorLayer& graphLayer = graph.layers[layer];
  LayerPlayback& playback = layers_[layer];
  auto ready = [&](const AnimatorTransition& transition) {
    for (const TransitionCondition& condition : transition.conditions) {
      const bool isTrigger = graph.parameters[condition.parameter].type == ParameterType::Trigger;
      const bool value = values_[condition.parameter];
      // A trigger condition asks only that the trigger is set and ignores condition.value.
      if (isTrigger ? !value : value != condition.value) return false;
    }
    if (!transition.hasExitTime) return true;
    const double length = LengthOf(graphLayer.states[playback.state]);
    // Time is not wrapped for loops: an exit time of 0.9 on a 0.8 s clip holds from 0.72 s on, in
    // later passes too.
    return length <= 0 || playback.time / length >= transition.exitTime;
  };
  const AnimatorTransition* chosen = nullptr;
  for (const AnimatorTransition& transition : graphLayer.transitions) {
    if (transition.from == AnimatorTransition::kAnyState && transition.to != playback.state &&
        ready(transition)) {
      chosen = &transition;
      break;
    }
  }
  // A blend runs to its end before the new state's own transitions are looked at.
  for (size_t i = 0; !chosen && playback.previous < 0 && i < graphLayer.transitions.size(); ++i) {
    const AnimatorTransition& transition = graphLayer.transitions[i];
    if (transition.from == playback.state && ready(transition)) chosen = &transition;
  }
  if (!chosen) return;
  // Only the triggers of the chosen transition are used up. values_ is shared by all layers, so a
  // later layer no longer sees such a trigger in this step.
  for (const TransitionCondition& condition : chosen->conditions) {
    if (graph.parameters[condition.parameter].type == ParameterType::Trigger) {
      values_[condition.parameter] = false;
    }
  }
  // Only a positive duration starts a blend, which keeps ApplyPose from dividing by zero.
  if (chosen->duration > 0) {
    playback.previous = playback.state;
    playback.previousTime = playback.time;
    playback.blendElapsed = 0;
    playback.blendDuration = chosen->duration;
  } else {
    playback.previous = -1;
  }
  playback.state = chosen->to;
  playback.time = 0;
  playback.entered = true;
}

// Looks the paths up once per clip and keeps the result by curve index. A missing bone still gets
// an empty handle, or later curves would drive the wrong bones; it is not searched for again until
// Restart clears bindings_.
const std::vector<Handle<SceneObject>>& Animator::BonesOf(
    const std::shared_ptr<AnimationClip>& clip) {
  BoneBinding& binding = bindings_[clip.get()];
  if (binding.clip == clip) return binding.bones;
  binding.clip = clip;
  binding.bones.clear();
  for (const BoneCurve& curve : clip->Curves()) {
    Transform* bone = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
    if (!bone) {
      WarnOnce("bone " + clip->Name() + "/" + curve.path,
               "clip '" + clip->Name() + "' animates '" + curve.path +
                   "', which is not below the object; that bone is left alone");
    }
    binding.bones.emplace_back(bone ? &bone->Owner() : nullptr);
  }
  return binding.bones;
}

// The returned reference holds only until the next call that appends, since the vector may move
// its entries.
Animator::BonePose& Animator::Entry(Pose& pose, Transform* bone) {
  for (BonePose& entry : pose) {
    if (entry.bone == bone) return entry;
  }
  pose.push_back(BonePose{bone});
  return pose.back();
}

const Animator::BonePose* Animator::Find(const Pose& pose, const Transform* bone) {
  for (const BonePose& entry : pose) {
    if (entry.bone == bone) return &entry;
  }
  return nullptr;
}

void Animator::SamplePose(const std::shared_ptr<AnimationClip>& clip, double stateTime,
                          Pose& pose) {
  pose.clear();
  if (!clip) return;
  const double time = clip->LocalTime(stateTime);
  const std::vector<Handle<SceneObject>>& bones = BonesOf(clip);
  const std::vector<BoneCurve>& curves = clip->Curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    SceneObject* bone = bones[i].Get();
    if (!bone) continue;
    // Curves for the same bone share one entry. The flags record what the clip really drives, so a
    // curve with rotations alone leaves the bone's position untouched.
    BonePose& value = Entry(pose, &bone->GetTransform());
    if (!curves[i].rotations.empty()) {
      value.hasRotation = true;
      value.rotation = AnimationClip::Sample(curves[i].rotations, time);
    }
    if (!curves[i].positions.empty()) {
      value.hasPosition = true;
      value.position = AnimationClip::Sample(curves[i].positions, time);
    }
  }
}

// Layers are written in order, and each reads the bones as the earlier ones left them, which is
// how a higher layer mixes over a lower one. Needs a controller and matching layers_, which Update
// has ensured.
void Animator::ApplyPose() {
  const AnimatorController& graph = *Graph();
  for (size_t i = 0; i < layers_.size(); ++i) {
    const LayerPlayback& playback = layers_[i];
    const AnimatorLayer& graphLayer = graph.layers[i];
    const float weight = i == 0 ? 1.0f : std::clamp(graphLayer.weight, 0.0f, 1.0f);
    if (playback.state < 0 || weight <= 0.0f) continue;
    auto clipOf = [&](int state) {
      const auto& original = graphLayer.states[state].clip;
      return original ? controller_->Resolve(original) : nullptr;
    };
    SamplePose(clipOf(playback.state), playback.time, target_);
    const bool blending = playback.previous >= 0;
    const float blend = blending ? static_cast<float>(std::clamp(
                                       playback.blendElapsed / playback.blendDuration, 0.0, 1.0))
                                 : 1.0f;
    if (blending) {
      SamplePose(clipOf(playback.previous), playback.previousTime, source_);
    } else {
      source_.clear();
    }
    // Bones only the old state moves fade from it to where they stand; bones the new state moves
    // fade from the old state's value, or from where they stand when it did not move them.
    for (const BonePose& old : source_) Entry(target_, old.bone);
    for (const BonePose& value : target_) {
      Transform* bone = value.bone;
      const BonePose* from = Find(source_, bone);
      const glm::quat currentRotation = bone->LocalRotation();
      const glm::vec3 currentPosition = bone->LocalPosition();
      if (value.hasRotation || (from && from->hasRotation)) {
        const glm::quat start = from && from->hasRotation ? from->rotation : currentRotation;
        const glm::quat end = value.hasRotation ? value.rotation : currentRotation;
        const glm::quat blended = blend >= 1.0f ? end : glm::slerp(start, end, blend);
        bone->SetLocalRotation(weight >= 1.0f ? blended
                                              : glm::slerp(currentRotation, blended, weight));
      }
      if (value.hasPosition || (from && from->hasPosition)) {
        const glm::vec3 start = from && from->hasPosition ? from->position : currentPosition;
        const glm::vec3 end = value.hasPosition ? value.position : currentPosition;
        // With x going from 0 to 10 and 0.1 s of a 0.25 s blend gone, blend is 0.4 and x is 4. A
        // layer of weight 0.5 over a bone now at 2 then writes 3.
        const glm::vec3 blended = blend >= 1.0f ? end : glm::mix(start, end, blend);
        bone->SetLocalPosition(weight >= 1.0f ? blended
                                              : glm::mix(currentPosition, blended, weight));
      }
    }
  }
}

}  // namespace engine
