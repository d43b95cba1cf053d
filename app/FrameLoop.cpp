#include "app/FrameLoop.h"

#include <SDL2/SDL.h>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/render/Rendering.h"

namespace flingblade {

namespace {

// A phone may kill a paused app without warning: what the player did must be on disk by then.
class SaveOnPause : public engine::EngineSystem {
 public:
  void OnApplicationPause(bool paused) override {
    if (paused) engine::PreferenceStore::Flush();
  }
};

}  // namespace

FrameLoop::FrameLoop(engine::Engine& engine, const Options& options,
                     std::vector<ScriptedPointer> script)
    : engine_(engine), options_(options), script_(std::move(script)) {}

bool FrameLoop::LimitReached() const {
  if (options_.frames && engine::Time::FrameCount() >= *options_.frames) return true;
  if (options_.seconds && engine::Time::RealTime() + 1e-9 >= *options_.seconds) return true;
  return engine_.QuitRequested();
}

int FrameLoop::Run() {
  engine::Input::SetScreenSize(options_.size);
  engine_.AddSystem(std::make_unique<SaveOnPause>());
  if (!options_.record.empty()) {
    auto recorder = std::make_unique<InputRecorder>(options_.record);
    if (!recorder->IsOpen()) {
      engine::Log::Error("--record {}: the file cannot be written", options_.record);
      return 2;
    }
    engine_.AddSystem(std::move(recorder));
  }
  engine::RenderOptions render;
  render.headless = options_.headless;
  if (options_.headless || options_.sizeGiven) {
    render.window.width = options_.size.x;
    render.window.height = options_.size.y;
  }
  renderer_ = engine::InstallRendering(engine_, render);
  if (!renderer_) return 1;
  if (!engine_.Scenes().LoadSceneNow(options_.scene)) return 1;

  if (options_.monkey) monkey_ = std::make_unique<Monkey>(engine_, *options_.monkey);
  if (options_.headless) {
    RunHeadless();
  } else {
    RunWindowed();
  }
  if (monkey_) engine::Log::Info("{}", monkey_->Summary());
  if (!options_.screenshot.empty()) {
    // A headless run that quit before the frame it meant to capture shows the scene as it is.
    if (renderer_->LastFrame().size.x <= 0 && engine::Time::FrameCount() > 0) {
      renderer_->BuildFrame();
    }
    if (!renderer_->SaveScreenshot(options_.screenshot)) return 1;
  }
  return engine_.ExitCode();
}

bool FrameLoop::NextFrameIsLast() const {
  if (options_.frames && engine::Time::FrameCount() + 1 >= *options_.frames) return true;
  const double end = engine::Time::RealTime() + engine_.HeadlessFrameStep() + 1e-9;
  return options_.seconds && end >= *options_.seconds;
}

void FrameLoop::RunHeadless() {
  // Nobody sees a headless frame but the screenshot, which shows the last one.
  const bool capturing = !options_.screenshot.empty();
  while (!LimitReached()) {
    renderer_->SetBuildingFrames(capturing && NextFrameIsLast());
    QueueInput();
    engine_.RunFrame(engine_.HeadlessFrameStep());
  }
}

void FrameLoop::RunWindowed() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  std::uint64_t last = SDL_GetPerformanceCounter();
  while (!LimitReached()) {
    renderer_->PollEvents();
    QueueInput();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    engine_.RunFrame(static_cast<double>(now - last) / frequency);
    last = now;
    renderer_->Present();
    HandleDebugKeys();
  }
}

void FrameLoop::QueueInput() {
  script_.QueueFrame(engine::Time::FrameCount() + 1);
  if (monkey_) monkey_->QueueFrame();
}

void FrameLoop::HandleDebugKeys() {
  for (const engine::KeyEvent& key : engine::Input::KeyEvents()) {
    if (key.key == SDLK_F1) showColliders_ = !showColliders_;
  }
  // The lines are drawn by the next frame's render and live for that frame only.
  if (!showColliders_) return;
  for (const engine::DebugSegment& segment : engine::PhysicsDebugDraw::CollectSegments()) {
    renderer_->Debug().Add(segment.from, segment.to, segment.colour);
  }
}

}  // namespace flingblade
