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
#include <string>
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
};

}  // namespace engine
