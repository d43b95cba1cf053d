#include "app/FrameLoop.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"

namespace flingblade {

namespace {

// A phone may kill a paused app without warning: what the player did must be on disk by then.
class SaveOnPause : public engine::EngineSystem {
 public:
  void OnApplicationPause(bool paused) override {
    if (paused) engine::PreferenceStore::Save();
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
  if (!engine_.Scenes().LoadSceneNow(options_.scene)) return 1;

  while (!LimitReached()) {
    script_.QueueFrame(engine::Time::FrameCount() + 1);
    engine_.RunFrame(engine_.HeadlessFrameStep());
  }
  return engine_.ExitCode();
}

}  // namespace flingblade
