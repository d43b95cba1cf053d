#pragma once
// The engine: one per process at a time (tests make a fresh one per case).
//
// Order of a frame (RunFrame):
//   0. work handed over by other threads (PostToMainThread)
//   1. pointer events: systems see the frame's input (the interface event system dispatches it)
//   2. pending Starts
//   3. fixed steps, as many as the scaled frame time allows (at most 8):
//        FixedUpdate of every live component, then each system's OnFixedStep (physics steps once
//        and delivers its contact and trigger callbacks)
//   4. pending Starts of components created since, then Update of every live component
//   5. timed sequences whose wait is over (game, real, next frame)
//   6. tweens
//   7. LateUpdate
//   8. render (systems' OnRender)
//   9. sequences waiting for the end of the frame; systems' OnEndOfFrame
//  10. deferred destroys, then a pending scene switch
// Everything runs on the main thread; worker threads hand work over with PostToMainThread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Sequence.h"

namespace engine {

class Component;
class SequenceRunner;
class TweenManager;
class Lifecycle;

struct EngineConfig {
  std::string assetsDir = "assets";
  bool headless = true;
  unsigned seed = 0;
  // Work done on other threads (a background scene read, a service's worker) is waited for at
  // fixed points of the frame, so the frame it lands in never depends on thread timing: headless
  // runs, and window plays that are recorded to be replayed.
  bool waitForWorkers = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static bool Exists();

  const EngineConfig& Config() const { return config_; }
  SceneManager& Scenes() { return *scenes_; }
  TweenManager& Tweens() { return *tweens_; }
  SequenceRunner& Sequences() { return *sequences_; }
  Lifecycle& Lifecycles() { return *lifecycle_; }

  // Systems run in the order added. The engine owns them and destroys them after the scenes, in
  // reverse order, so components may still reach their system while they are destroyed.
  template <class S>
  S* AddSystem(std::unique_ptr<S> system) {
    S* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class S>
  S* FindSystem() const {
    for (const auto& system : systems_) {
      if (auto* typed = dynamic_cast<S*>(system.get())) return typed;
    }
    return nullptr;
  }
  void RemoveSystem(EngineSystem* system);
  const std::vector<std::unique_ptr<EngineSystem>>& Systems() const { return systems_; }

  // One frame with the given real time since the last one (clamped to Time::kMaximumDeltaTime).
  void RunFrame(double realDeltaSeconds);
  // The frame step of a headless run: 1 / target frame rate.
  double HeadlessFrameStep() const;

  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  void RequestQuit(int exitCode = 0);
  bool QuitRequested() const { return quitRequested_; }
  int ExitCode() const { return exitCode_; }

  // Thread-safe: the task runs on the main thread at the start of the next frame.
  void PostToMainThread(std::function<void()> task);

  // Clock state, read through Time.
  struct Clock {
    double gameTime = 0;
    double realTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.015f;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
    long long frameCount = 0;
    int targetFrameRate = 60;
  };
  Clock& GetClock() { return clock_; }

 private:
  void RunMainThreadTasks();
  void RunFixedSteps();

  EngineConfig config_;
  Clock clock_;
  std::unique_ptr<Lifecycle> lifecycle_;
  std::unique_ptr<SequenceRunner> sequences_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  bool paused_ = false;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  std::mutex tasksMutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
