#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <thread>

#include "platform/core/Input.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SequenceRunner.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/TweenManager.h"

namespace engine {

namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  assert(!current && "one engine at a time");
  current = this;
  Random::Seed(config_.seed);
  Input::Reset();
  Resources::SetAssetsDir(config_.assetsDir);
  Resources::ClearCache();
  Resources::SetLoader<Template>([](const std::string& path, std::string* error) {
    const std::string file = Resources::FilePath(path, ".json");
    if (file.empty()) {
      if (error) *error = Resources::PathRefusal(path);
      return std::shared_ptr<Template>();
    }
    return Template::LoadFile(file, error);
  });
  const std::string settings = config_.assetsDir + "/ProjectSettings.json";
  std::error_code missing;
  if (std::filesystem::exists(settings, missing)) ProjectSettings::Load(settings);
  clock_.fixedDeltaTime = ProjectSettings::FixedTimestep();
  lifecycle_ = std::make_unique<Lifecycle>();
  sequences_ = std::make_unique<SequenceRunner>();
  tweens_ = std::make_unique<TweenManager>();
  scenes_ = std::make_unique<SceneManager>(config_.assetsDir);
  Trace::SetMainThread(std::this_thread::get_id(),
                       [this](std::function<void()> task) { PostToMainThread(std::move(task)); });
  Trace::SetStampSource([this] {
    return Trace::Stamp{clock_.frameCount, clock_.gameTime, clock_.realTime};
  });
}

Engine::~Engine() {
  // Scenes first, so components still reach the systems and the clocks while they go.
  sequences_->StopAll();
  scenes_.reset();
  tweens_.reset();
  sequences_.reset();
  while (!systems_.empty()) systems_.pop_back();
  lifecycle_.reset();
  Trace::SetStampSource(nullptr);
  Trace::SetMainThread({}, nullptr);
  Resources::ClearCache();
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::Exists() {
  return current != nullptr;
}

void Engine::RemoveSystem(EngineSystem* system) {
  std::erase_if(systems_, [system](const auto& owned) { return owned.get() == system; });
}

double Engine::HeadlessFrameStep() const {
  return clock_.targetFrameRate > 0 ? 1.0 / clock_.targetFrameRate : 1.0 / 60.0;
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  lifecycle_->ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
  for (const auto& system : systems_) system->OnApplicationPause(paused);
}

void Engine::RequestQuit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

void Engine::PostToMainThread(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(tasksMutex_);
  tasks_.push_back(std::move(task));
}

void Engine::RunMainThreadTasks() {
  if (config_.headless) {
    PreferenceStore::WaitForWrites();
  } else {
    PreferenceStore::DeliverReports();
  }
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks.swap(tasks_);
  }
  for (auto& task : tasks) task();
}

void Engine::RunFixedSteps() {
  clock_.fixedAccumulator += clock_.deltaTime;
  int steps = 0;
  // A small tolerance keeps a frame time that is an exact multiple of the step from losing a
  // step to rounding.
  while (clock_.fixedAccumulator + 1e-9 >= clock_.fixedDeltaTime) {
    if (steps == Time::kMaximumFixedStepsPerFrame) {
      clock_.fixedAccumulator = 0;  // the game slows down rather than spiralling
      break;
    }
    const float step = clock_.fixedDeltaTime;
    clock_.fixedAccumulator -= step;
    clock_.fixedTime += step;
    clock_.inFixedStep = true;
    lifecycle_->ForEachRunning(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    for (const auto& system : systems_) system->OnFixedStep(step);
    clock_.inFixedStep = false;
    lifecycle_->RunPendingStarts();
    ++steps;
  }
}

void Engine::RunFrame(double realDeltaSeconds) {
  if (paused_) {
    RunMainThreadTasks();
    return;
  }

  ++clock_.frameCount;
  clock_.realTime += realDeltaSeconds;
  clock_.unscaledDeltaTime =
      static_cast<float>(std::min<double>(realDeltaSeconds, Time::kMaximumDeltaTime));
  clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
  clock_.gameTime += clock_.deltaTime;
  // Work handed over by other threads runs first, stamped with this frame.
  RunMainThreadTasks();

  Input::BeginFrame();
  const float scaleBeforeTouches = clock_.timeScale;
  for (const auto& system : systems_) system->OnFrameStart();
  lifecycle_->RunPendingStarts();
  // A touch that changes the time scale (the slow motion of a hold, with its shorter step) sets
  // the time of its own frame too: measured at the old scale, a touch-down frame ran the capped
  // eight of the short steps and dropped the rest, a burst of simulation at full speed.
  if (clock_.timeScale != scaleBeforeTouches) {
    const float scaled = clock_.unscaledDeltaTime * clock_.timeScale;
    clock_.gameTime += static_cast<double>(scaled) - static_cast<double>(clock_.deltaTime);
    clock_.deltaTime = scaled;
  }

  RunFixedSteps();

  lifecycle_->RunPendingStarts();
  lifecycle_->ForEachRunning(Component::kUpdate, [](Component& c) { c.Update(); });
  sequences_->ResumeReady(false);
  tweens_->Update(clock_.deltaTime, clock_.unscaledDeltaTime);
  lifecycle_->ForEachRunning(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
  for (const auto& system : systems_) system->OnRender();

  sequences_->ResumeReady(true);
  for (const auto& system : systems_) system->OnEndOfFrame();
  lifecycle_->ProcessDestroys();
  scenes_->ProcessPendingSwitch();
}

}  // namespace engine
