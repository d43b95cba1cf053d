#pragma once
// The first scene: counts the app start, loads the game scene in the background, fills the
// loading bar over loadTime seconds while cycling the loading text, gives an app-open ad its
// chance, and lets the game scene take over once the bar is full and no such ad is on screen.

#include <memory>
#include <string>
#include <vector>

#include "flow/LoadingBar.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"

namespace flingblade {

class SplashController : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> text;
  std::vector<std::string> textsLoad = {"Loading.", "Loading..", "Loading..."};
  int current = 0;
  std::string sceneToLoad = "Game";
  engine::Handle<LoadingBar> loadingBar;
  float loadTime = 6.0f;
  std::vector<engine::Handle<engine::ui::CanvasScaler>> canvasScalers;
  std::shared_ptr<engine::AsyncSceneLoad> loadSceneAsync;
  bool isDoneLoading = false;
  bool isAOAClosed = false;
  bool showAOA = false;
  int appOpen = 0;

  void Start() override;
  void Update() override;

 private:
  void NextLoadingText();
  engine::Sequence CycleLoadingText();
};

}  // namespace flingblade
