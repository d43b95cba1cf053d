#pragma once
// A subsystem plugged into the frame loop: physics, rendering, the interface event system, sound.

namespace engine {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Start of the frame: this frame's pointer events are in Input::PointerEvents().
  virtual void OnPointerEvents() {}
  // Each fixed step, after every FixedUpdate: step the simulation and deliver its callbacks.
  virtual void OnFixedStep(float /*step*/) {}
  // After every LateUpdate.
  virtual void OnRender() {}
  // After the end-of-frame sequences, before deferred destroys.
  virtual void OnEndOfFrame() {}
  // Around a scene switch: before the old scene's objects are destroyed, after the new one's
  // objects are awoken.
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
