#pragma once
// A subsystem plugged into the frame loop: physics, rendering, the interface event system, sound.

namespace engine {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Start of the frame: this frame's pointer events are in Input::PointerEvents().
  virtual void OnFrameStart() {}
  // Each fixed step, after every FixedUpdate: step the simulation and deliver its callbacks.
  virtual void OnFixedStep(float /*step*/) {}
  // After every LateUpdate.
  virtual void OnRender() {}
  // After the end-of-frame sequences, before deferred destroys.
  virtual void OnEndOfFrame() {}
  // Around a scene switch: OnSceneUnloading once the old scene's objects are destroyed and before
  // the new scene's objects awake (the place to build a fresh physics world), OnSceneLoaded after
  // they have awoken. Objects that survive scene loads are still there in both.
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
