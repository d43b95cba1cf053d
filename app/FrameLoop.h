#pragma once
// Drives the engine frame by frame until the run's limit or a quit: virtual frame steps when
// headless, the real clock in the window.

#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace flingblade {

class FrameLoop {
 public:
  FrameLoop(engine::Engine& engine, const Options& options, std::vector<ScriptedPointer> script);

  // Loads the first scene and runs; the process exit status.
  int Run();

 private:
  bool LimitReached() const;
  bool NextFrameIsLast() const;
  void RunHeadless();
  void RunWindowed();
  // F1 shows the colliders' outlines over the game.
  void HandleDebugKeys();

  engine::Engine& engine_;
  const Options& options_;
  InputScriptPlayer script_;
  engine::Renderer* renderer_ = nullptr;
  bool showColliders_ = false;
};

}  // namespace flingblade
