#include "app/FrameLoop.h"

#include <SDL2/SDL.h>

#include "app/BuildId.h"
#include "app/GameSetup.h"
#include "app/StateHash.h"
#include "app/WindowIcon.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ThreadCpuClock.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/render/Rendering.h"
#include "platform/services/Culture.h"

namespace flingblade {

namespace {

// A phone may kill a paused app without warning: what the player did must be on disk by then.
class SaveOnPause : public engine::EngineSystem {
 public:
  void OnApplicationPause(bool paused) override {
    if (paused) engine::PreferenceStore::Save();
  }
};

// While nothing moves (minimised, or the game paused under its panel) the loop waits for the
// next event this long instead of drawing frames nobody needs.
constexpr int kIdleWaitMilliseconds = 250;
constexpr int kIconSide = 64;

}  // namespace

FrameLoop::FrameLoop(engine::Engine& engine, const Options& options, Replay replay)
    : engine_(engine), options_(options), replay_(std::move(replay)) {}

bool FrameLoop::LimitReached() const {
  const long long frame = engine::Time::FrameCount();
  if (options_.frames && frame >= *options_.frames) return true;
  if (replay_.EndFrame() && frame >= *replay_.EndFrame()) return true;
  if (options_.seconds && engine::Time::RealTime() + 1e-9 >= *options_.seconds) return true;
  return engine_.QuitRequested();
}

int FrameLoop::Run() {
  engine::Input::SetScreenSize(options_.size);
  engine_.AddSystem(std::make_unique<SaveOnPause>());
  engine::RenderOptions render;
  render.headless = options_.headless;
  render.window.width = options_.size.x;
  render.window.height = options_.size.y;
  render.window.fitDisplay = !options_.headless && !options_.sizeGiven;
  if (!options_.headless) {  // no window, no icon
    render.window.iconRgba = DrawWindowIcon(kIconSide);
    render.window.iconSize = kIconSide;
  }
  renderer_ = engine::InstallRendering(engine_, render);
  if (!renderer_) return 1;
  if (!options_.record.empty() && !StartRecording()) return 2;
  if (!StartFirstScene(engine_, options_.scene)) return 1;

  if (options_.monkey) monkey_ = std::make_unique<Monkey>(engine_, *options_.monkey);
  if (options_.headless) {
    RunHeadless();
  } else {
    RunWindowed();
  }
  if (monkey_) engine::Log::Info("{}", monkey_->Summary());
  if (recorder_ && engine::Time::FrameCount() > 0) recorder_->End(engine::Time::FrameCount());
  if (replay_.Header() && !diverged_) {
    engine::Log::Info("Replay: the run matched every one of its recording's {} state hashes",
                      replay_.HashCount());
    engine::Trace::Write("replay", {{"event", "matched"}, {"hashes", replay_.HashCount()}});
  }
  if (!options_.screenshot.empty()) {
    // A headless run that quit before the frame it meant to capture shows the scene as it is.
    if (renderer_->LastFrame().size.x <= 0 && engine::Time::FrameCount() > 0) {
      renderer_->BuildFrame();
    }
    if (!renderer_->SaveScreenshot(options_.screenshot)) return 1;
  }
  if (diverged_) return kReplayDiverged;
  return engine_.ExitCode();
}

bool FrameLoop::StartRecording() {
  RecordingHeader header;
  header.build = BuildId();
  header.seed = options_.seed;
  header.size = engine::Input::ScreenSize();  // the window's, once it is open
  header.scene = options_.scene;
  header.level = options_.level;
  header.testing = options_.testing;
  header.culture = engine::services::Culture::Current().Name();
  header.Capture(options_.dataDir);
  std::string error;
  std::unique_ptr<RunRecorder> recorder = RunRecorder::Open(options_.record, header, error);
  if (!recorder) {
    engine::Log::Error("--record {}", error);
    return false;
  }
  recorder_ = engine_.AddSystem(std::move(recorder));
  return true;
}

void FrameLoop::StepFrame(double measuredSeconds) {
  const long long frame = engine::Time::FrameCount() + 1;
  replay_.ApplyInputs(frame, engine_);
  if (monkey_) monkey_->QueueFrame();
  const double seconds = replay_.FrameTime(frame, measuredSeconds);
  if (recorder_) recorder_->BeforeFrame(frame, seconds);
  engine_.RunFrame(seconds);
  if (recorder_) recorder_->AfterFrame(frame, engine_);
  CheckReplay(frame);
}

void FrameLoop::CheckReplay(long long frame) {
  const std::string* recorded = replay_.RecordedHash(frame);
  if (!recorded || diverged_) return;
  const std::string actual = StateHashText(StateHash(engine_));
  if (actual == *recorded) return;
  diverged_ = true;
  engine::Log::Error(
      "Replay diverged at frame {}: the recording's state hash is {}, this run's is {}; from here "
      "on it plays another game",
      frame, *recorded, actual);
  engine::Trace::Write(
      "replay",
      {{"event", "diverged"}, {"at_frame", frame}, {"recorded", *recorded}, {"replayed", actual}});
}

bool FrameLoop::NextFrameIsLast() const {
  const long long next = engine::Time::FrameCount() + 1;
  if (options_.frames && next >= *options_.frames) return true;
  if (replay_.EndFrame() && next >= *replay_.EndFrame()) return true;
  const double end =
      engine::Time::RealTime() + replay_.FrameTime(next, engine_.HeadlessFrameStep());
  return options_.seconds && end + 1e-9 >= *options_.seconds;
}

void FrameLoop::RunHeadless() {
  // Nobody sees a headless frame but the screenshot, which shows the last one; --build-frames
  // builds them all, for measuring what a windowed frame does besides drawing.
  const bool capturing = !options_.screenshot.empty();
  while (!LimitReached()) {
    renderer_->SetBuildingFrames(options_.buildFrames || (capturing && NextFrameIsLast()));
    StepFrame(engine_.HeadlessFrameStep());
  }
}

void FrameLoop::RunWindowed() {
  engine::Window* window = renderer_->GetWindow();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  std::uint64_t last = SDL_GetPerformanceCounter();
  const double cpuAtStart = engine::ThreadCpuSeconds();
  const double driverAtStart = renderer_->DriverCpuSeconds();
  const double buildAtStart = renderer_->BuildCpuSeconds();
  const long long framesAtStart = engine::Time::FrameCount();
  bool soundOpened = false;
  while (!LimitReached()) {
    renderer_->PollEvents();
    if (engine_.Paused()) {  // minimised: nothing to draw until the window comes back
      if (window) window->WaitForEvent(kIdleWaitMilliseconds);
      continue;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    StepFrame(static_cast<double>(now - last) / frequency);
    last = now;
    renderer_->Present();
    if (!soundOpened) {
      // Looking for a sound device can take a tenth of a second: the player sees the first frame
      // meanwhile. The wait is no game time, as it was when it came before the first frame.
      engine::OpenAudioDevice(engine_);
      soundOpened = true;
      last = SDL_GetPerformanceCounter();
    }
    HandleWindowKeys();
    if (window && IsGameIdle()) window->WaitForEvent(kIdleWaitMilliseconds);
  }
  // What the window's frames cost the main thread, and how much of it the GL driver took: the
  // rest is the game's and the engine's own, of which building the frames is build_ms
  // (tools/perf/perf_report.py reads this line).
  const double cpu = engine::ThreadCpuSeconds() - cpuAtStart;
  const double driver = renderer_->DriverCpuSeconds() - driverAtStart;
  engine::Trace::Write("frame_cpu",
                       {{"frames", engine::Time::FrameCount() - framesAtStart},
                        {"main_thread_ms", cpu * 1e3},
                        {"driver_ms", driver * 1e3},
                        {"build_ms", (renderer_->BuildCpuSeconds() - buildAtStart) * 1e3},
                        {"own_ms", (cpu - driver) * 1e3}});
}

void FrameLoop::HandleWindowKeys() {
  engine::Window* window = renderer_->GetWindow();
  for (const engine::KeyEvent& key : engine::Input::KeyEvents()) {
    if (key.key == engine::keys::kF1) showColliders_ = !showColliders_;
    const bool fullscreen =
        key.key == engine::keys::kF11 || (key.key == engine::keys::kReturn && key.alt);
    if (fullscreen && window) window->ToggleFullscreen();
  }
  // The lines are drawn by the next frame's render and live for that frame only.
  if (!showColliders_) return;
  for (const engine::DebugSegment& segment : engine::PhysicsDebugDraw::CollectSegments()) {
    renderer_->Debug().Add(segment.from, segment.to, segment.colour);
  }
}

}  // namespace flingblade
