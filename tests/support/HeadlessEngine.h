#pragma once
// A headless engine for tests: virtual clocks at 60 frames a second, the repo's assets folder, an
// empty active scene, the log kept off the console (tests watch it through a listener).

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine::testing {

class HeadlessEngine {
 public:
  explicit HeadlessEngine(unsigned seed = 1, const std::string& assetsDir = SourcePath("assets"));
  ~HeadlessEngine();

  Engine& Get() { return *engine_; }
  Scene& ActiveScene() { return engine_->Scenes().ActiveScene(); }

  // One frame of 1/60 s of real time each (game time follows the time scale).
  void Step(int frames = 1);
  // Frames of 1/60 s until at least seconds of real time have passed.
  void StepSeconds(double seconds);

  static std::string SourcePath(const std::string& relative);

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
