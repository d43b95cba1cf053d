#pragma once
// Scenes by name from the assets folder ("Game" is assets/scenes/Game.json), loaded now (the
// switch happens at the end of the frame) or in the background with an activation hold.

#include <atomic>
#include <future>
#include <memory>
#include <string>

#include "platform/core/Scene.h"

namespace engine {

class Template;

// A background load: the file is read and parsed on a worker thread; the scene is built and
// switched to on the main thread once the file is ready and the caller allows activation.
class AsyncSceneLoad {
 public:
  float Progress() const;  // 0.9 once ready and held, 1 when done
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  bool AllowSceneActivation() const { return allowActivation_; }
  const std::string& SceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  std::future<std::shared_ptr<Template>> parsed_;
  std::shared_ptr<Template> ready_;
  bool allowActivation_ = true;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(std::string assetsDir);
  ~SceneManager();

  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }

  // The switch happens at the end of this frame. A scene that fails to load is reported in the
  // log and leaves the current scene in place.
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

  // Loads at once (start-up, tests); false with a logged error when the scene cannot be built.
  bool LoadSceneNow(const std::string& name);

  // The object (a root; its children come along) survives scene loads from now on.
  void DontDestroyOnLoad(SceneObject& object);

  // Called by the engine at the end of the frame.
  void ProcessPendingSwitch();
  bool LastLoadFailed() const { return lastLoadFailed_; }

  std::string ScenePath(const std::string& name) const;

 private:
  bool SwitchTo(const std::string& name, const std::shared_ptr<Template>& scene);

  std::string assetsDir_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingName_;
  std::shared_ptr<AsyncSceneLoad> pendingAsync_;
  bool lastLoadFailed_ = false;
};

}  // namespace engine
