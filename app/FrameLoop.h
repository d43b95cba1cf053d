#pragma once
// Drives the engine frame by frame until the run's limit or a quit: virtual frame steps when
// headless, the real clock in the window.

#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/Monkey.h"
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
  void QueueInput();

  engine::Engine& engine_;
  const Options& options_;
  InputScriptPlayer script_;
  std::unique_ptr<Monkey> monkey_;
  engine::Renderer* renderer_ = nullptr;
  bool showColliders_ = false;
};

}  // namespace flingblade
