/*
 * Enters the flow's component types in the engine's registry, each under a name, together with the
 * fields and methods that can be reached by name. Each entry pairs a string with a member pointer.
 * What a component works out while it runs is mostly left out here and starts from the defaults in
 * its class.
 */
#include "flow/FlowRegistration.h"

#include "flow/CheckEnemyUI.h"
#include "flow/DontDestroyController.h"
#include "flow/GameControl.h"
#include "flow/GlobalController.h"
#include "flow/LevelController.h"
#include "flow/SingleLevelController.h"
#include "flow/SplashController.h"
#include "flow/StageController.h"
#include "platform/core/ComponentRegistry.h"

namespace flingblade {

void RegisterFlowTypes() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  // Registered by name alone: its whole work is in Awake, which takes no value from a scene.
  registry.Register<DontDestroyController>("DontDestroyController");
  // ForTesting set here is only the starting value, as Awake can still turn it on. The ad methods
  // are not exposed by name.
  registry.Register<GlobalController>("GlobalController")
      .Field("ForTesting", &GlobalController::ForTesting)
      .Method("RateGame", &GlobalController::RateGame)
      .Method("ShowLeaderboard", &GlobalController::ShowLeaderboard);
  // The compiler checks the member pointers but not the strings. Renaming a member breaks the
  // build here, while changing a string still compiles and leaves scene data that uses the old
  // name without a match.
  registry.Register<StageController>("StageController")
      .Field("MainCharacter", &StageController::MainCharacter)
      .Field("cameraGame", &StageController::cameraGame)
      .Field("noHomeScreen", &StageController::noHomeScreen)
      .Field("useSavedLevel", &StageController::useSavedLevel)
      .Field("sfxWin", &StageController::sfxWin)
      .Field("cuttingTools", &StageController::cuttingTools)
      .Field("needle", &StageController::needle)
      .Field("LevelLimit", &StageController::LevelLimit)
      .Field("numTotalGoals", &StageController::numTotalGoals)
      .Method("Next", &StageController::Next)
      .Method("WatchAdsEarnX", &StageController::WatchAdsEarnX)
      .Method("WatchAdsSkipLevel", &StageController::WatchAdsSkipLevel)
      .Method("Restart", &StageController::Restart)
      .Method("NextLevel", &StageController::NextLevel)
      .Method("ForceStartLevel", &StageController::ForceStartLevel)
      .Method("GetBackToLevelSelector", &StageController::GetBackToLevelSelector)
      .Method("GetBackHome", &StageController::GetBackHome)
      .Method("StartGame", &StageController::StartGame)
      .Method("UpdateScore", &StageController::UpdateScore);
  registry.Register<LevelController>("LevelController")
      .Field("templateFolder", &LevelController::templateFolder);
  registry.Register<SingleLevelController>("SingleLevelController")
      .Field("fallMargin", &SingleLevelController::fallMargin);
  // The counts and flags (enemies, numOfEnemies, isDone, isBoss) are not fields here, because
  // GetEnemies, CheckWin, Win and Lose set them during play.
  registry.Register<GameControl>("GameControl")
      .Field("defeated", &GameControl::defeated)
      .Field("checkEnemy", &GameControl::checkEnemy)
      .Field("stageController", &GameControl::stageController)
      .Field("cameraFollow", &GameControl::cameraFollow);
  // Only the templates in image are exposed; images is rebuilt by CreateImage for every level.
  registry.Register<CheckEnemyUI>("CheckEnemyUI")
      .Field("image", &CheckEnemyUI::image)
      .Field("gameUIController", &CheckEnemyUI::gameUIController);
  registry.Register<SplashController>("SplashController")
      .Field("text", &SplashController::text)
      .Field("textsLoad", &SplashController::textsLoad)
      .Field("sceneToLoad", &SplashController::sceneToLoad)
      .Field("loadingBar", &SplashController::loadingBar)
      .Field("loadTime", &SplashController::loadTime)
      .Field("canvasScalers", &SplashController::canvasScalers);
}

}  // namespace flingblade
