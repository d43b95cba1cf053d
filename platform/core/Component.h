#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle, in the order the engine guarantees:
//   Awake      once, when the object is first active in the hierarchy; for a scene or template,
//              only after every object of it has been built, so references are already set;
//   OnEnable   each time the component becomes enabled on an active object;
//   Start      once, before the component's first Update or FixedUpdate, after every Awake of the
//              batch it was created in;
//   FixedUpdate / Update / LateUpdate   while active and enabled (see Engine.h for the frame
//   order); OnDisable  each time it stops being enabled and active; OnDestroy  at the end of the
//   frame in which it or its object was destroyed, if it was awoken.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // The registered type name (as templates spell it), or the C++ name when unregistered.
  std::string TypeName() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // The per-step callbacks, as bits: the frame's walks call on a component only those its class
  // overrides, so the thousands of interface and physics components that have none cost nothing
  // each step. Components made through Make (as AddComponent and the template loader do) know
  // theirs; any other is called for all three.
  enum StepCallback : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

  template <class T, class... Args>
  static std::unique_ptr<T> Make(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->stepCallbacks_ = StepCallbacksOf<T>();
    return component;
  }

  // Runs the sequence at once up to its first wait; the engine resumes it after the updates of
  // each frame. It stops when this component's object is destroyed.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

 private:
  friend class SceneObject;
  friend class Lifecycle;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run without a matching OnDisable
  bool started_ = false;
  bool destroyed_ = false;
  size_t slot_ = 0;  // index in the lifecycle's component list
  std::uint8_t stepCallbacks_ = kFixedUpdate | kUpdate | kLateUpdate;
  size_t steppingSlots_[3] = {0, 0, 0};  // index in the lifecycle's list of each step callback

  // A class that does not override a callback names Component's own.
  template <class T>
  static constexpr std::uint8_t StepCallbacksOf() {
    using Base = void (Component::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Base> ? 0 : kFixedUpdate) |
           (std::is_same_v<decltype(&T::Update), Base> ? 0 : kUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), Base> ? 0 : kLateUpdate);
  }
};

}  // namespace engine
