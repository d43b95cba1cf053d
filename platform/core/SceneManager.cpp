/*
 * Keeps an active scene and a persistent one, and swaps the active one for a scene read from a
 * file. LoadScene records a name and LoadSceneAsync starts a parse on a worker thread;
 * ProcessPendingSwitch later carries out the named request first, then the background one. Both
 * routes, like LoadSceneNow, end in SwitchTo, which builds the new scene inside a Lifecycle batch
 * before it destroys the old roots.
 */
#include "platform/core/SceneManager.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/TemplateBuilder.h"
#include "platform/core/Trace.h"

namespace engine {

// Goes 0, 0.9, 1 with nothing between. done_ is tested first because ready_ stays set after the
// switch.
float AsyncSceneLoad::Progress() const {
  if (done_) return 1.0f;
  return ready_ ? 0.9f : 0.0f;
}

SceneManager::SceneManager(std::string assetsDir)
    : assetsDir_(std::move(assetsDir)),
      active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
  // Both scenes go with their callbacks, as if unloaded.
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    // Destroy callbacks may change the root list, so the loop walks a copy; a handle reads as
    // empty once its root is gone.
    std::vector<Handle<SceneObject>> roots(scene->Roots().begin(), scene->Roots().end());
    for (const auto& root : roots) {
      if (root) Lifecycle::Of().DestroyNow(*root);
    }
  }
}

std::string SceneManager::ScenePath(const std::string& name) const {
  return assetsDir_ + "/scenes/" + name + ".json";
}

// A second call before the switch replaces the first name; an empty name counts as no request.
void SceneManager::LoadScene(const std::string& name) {
  pendingName_ = name;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->sceneName_ = name;
  const std::string path = ScenePath(name);
  // std::launch::async matters: a deferred task would make wait_for report deferred, and the poll
  // in ProcessPendingSwitch would not see it ready. The lambda holds its own copy of the path and
  // touches no manager state.
  load->parsed_ = std::async(std::launch::async, [path]() -> std::shared_ptr<Template> {
    std::string error;
    std::shared_ptr<Template> parsed = Template::LoadFile(path, &error);
    if (!parsed) Log::Error("{}", error);  // spdlog is thread-safe; the trace is written later
    return parsed;
  });
  pendingAsync_ = load;
  return load;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  std::string error;
  std::shared_ptr<Template> parsed = Template::LoadFile(ScenePath(name), &error);
  if (!parsed) {
    Log::Error("scene '{}' cannot be loaded: {}", name, error);
    lastLoadFailed_ = true;
    return false;
  }
  return SwitchTo(name, parsed);
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
  SceneObject& root = object.GetTransform().Root().Owner();
  if (&root != &object) {
    Log::Warning("'{}' is not a root object; its root '{}' survives scene loads instead",
                 object.Name(), root.Name());
  }
  Scene& from = root.GetScene();
  if (&from == persistent_.get()) return;
  from.RemoveRoot(root);
  from.MoveSubtreeTo(root, *persistent_);
  persistent_->AddRoot(root);
}

void SceneManager::ProcessPendingSwitch() {
  if (!pendingName_.empty()) {
    // The name is taken out before loading, so a LoadScene call made by a callback during the
    // switch stays pending for the next call.
    const std::string name = std::exchange(pendingName_, {});
    LoadSceneNow(name);
  }
  if (!pendingAsync_) return;
  AsyncSceneLoad& load = *pendingAsync_;
  // get() empties the future, so a load that is held must not reach the wait again; ready_ keeps
  // it out.
  if (!load.ready_ && !load.failed_) {
    // Repeatable runs wait for the reader, so the frame a load completes in never depends on how
    // fast a thread ran.
    if (Engine::Current().Config().waitForWorkers) {
      load.parsed_.wait();
    } else if (load.parsed_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      return;
    }
    load.ready_ = load.parsed_.get();
    if (!load.ready_) {
      load.failed_ = true;
      lastLoadFailed_ = true;
      pendingAsync_.reset();
      return;
    }
  }
  if (!load.allowActivation_) return;
  // The slot is emptied before the switch so that a load started by a callback is kept, and keep
  // holds the object alive if the caller has dropped its pointer.
  std::shared_ptr<AsyncSceneLoad> keep = std::exchange(pendingAsync_, {});
  load.failed_ = !SwitchTo(load.sceneName_, load.ready_);
  load.done_ = true;
}

bool SceneManager::SwitchTo(const std::string& name, const std::shared_ptr<Template>& parsed) {
  Engine& engine = Engine::Current();
  Lifecycle& lifecycle = Lifecycle::Of();
  if (!parsed->IsScene()) {
    Log::Error("scene '{}' cannot be loaded: {}: a scene file is {{\"objects\": [...]}}", name,
               parsed->File());
    lastLoadFailed_ = true;
    return false;
  }
  // Build the new scene fully before touching the old one, so a broken file leaves the game
  // where it was. The batch stays open until the old scene is gone, so nothing of the new one
  // awakes early.
  auto next = std::make_unique<Scene>(name);
  lifecycle.BeginBatch();
  std::string error;
  TemplateBuilder::Build(*parsed, *next, nullptr, &error);
  if (!error.empty()) {
    lifecycle.EndBatch();
    Log::Error("scene '{}' cannot be loaded: {}", name, error);
    lastLoadFailed_ = true;
    return false;
  }

  std::vector<Handle<SceneObject>> old(active_->Roots().begin(), active_->Roots().end());
  for (const auto& root : old) {
    if (root) lifecycle.DestroyNow(*root);
  }
  for (const auto& system : engine.Systems()) system->OnSceneUnloading(*active_);
  // The new scene is in place before EndBatch, so whatever the batch held back finds it through
  // ActiveScene().
  active_ = std::move(next);
  lifecycle.EndBatch();
  lastLoadFailed_ = false;
  Trace::Write("scene_loaded", {{"scene", name}});
  Log::Info("scene '{}' loaded", name);
  for (const auto& system : engine.Systems()) system->OnSceneLoaded(*active_);
  return true;
}

}  // namespace engine
