#pragma once
// Drives the engine frame by frame until the run's limit, a replay's end or a quit: virtual
// frame steps when headless (or the recorded ones of a replay), the real clock in the window.
// A recording takes each frame's inputs and real time before it runs; a replay checks the state
// hash its recording carries after each frame that has one.

#include <memory>

#include "app/CommandLine.h"
#include "app/Monkey.h"
#include "app/Replay.h"
#include "app/RunRecorder.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace flingblade {

class FrameLoop {
 public:
  // Exit status of a replay that went elsewhere than its recording.
  static constexpr int kReplayDiverged = 3;

  FrameLoop(engine::Engine& engine, const Options& options, Replay replay);

  // Loads the first scene and runs; the process exit status.
  int Run();

 private:
  bool LimitReached() const;
  bool NextFrameIsLast() const;
  bool StartRecording();
  void StepFrame(double measuredSeconds);
  void CheckReplay(long long frame);
  void RunHeadless();
  void RunWindowed();
  // F1 shows the colliders' outlines over the game; F11 and Alt+Enter toggle fullscreen.
  void HandleWindowKeys();

  engine::Engine& engine_;
  const Options& options_;
  Replay replay_;
  std::unique_ptr<Monkey> monkey_;
  RunRecorder* recorder_ = nullptr;
  engine::Renderer* renderer_ = nullptr;
  bool showColliders_ = false;
  bool diverged_ = false;
};

}  // namespace flingblade
