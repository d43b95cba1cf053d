#include "app/GameSetup.h"

#include <filesystem>
#include <string>

#include "ads/AdsRegistration.h"
#include "ads/AdsSetup.h"
#include "app/DemoSpinner.h"
#include "audio/GameAudioRegistration.h"
#include "audio/SynthesisedClips.h"
#include "enemies/EnemyRegistration.h"
#include "enemies/HazardRegistration.h"
#include "flow/FlowRegistration.h"
#include "flow/GameState.h"
#include "flow/GlobalController.h"
#include "flow/SavedDataRegistration.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/BakedPictures.h"
#include "platform/render/RenderRegistration.h"
#include "platform/services/InstallServices.h"
#include "platform/slicing/SlicingRegistration.h"
#include "platform/ui/UIRegistration.h"
#include "player/PlayerRegistration.h"
#include "ui/GameUIRegistration.h"
#include "ui/PauseMenu.h"

namespace flingblade {

namespace {

// What the build baked sits beside the executable (a game copied with it), else in the build
// folder the executable came from. Empty when it is not beside the executable.
std::filesystem::path BesideExecutable(const char* name) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  const std::filesystem::path beside = exe.parent_path() / name;
  if (ec || !std::filesystem::exists(beside, ec)) return {};
  return beside;
}

std::string BakedSoundsFolder() {
  const std::filesystem::path stamp = BesideExecutable("sounds/baked.stamp");
  return stamp.empty() ? FLINGBLADE_BAKED_SOUNDS : stamp.parent_path().string();
}

std::string BakedPicturesFile() {
  const std::filesystem::path file = BesideExecutable("pictures.baked");
  return file.empty() ? FLINGBLADE_BAKED_PICTURES : file.string();
}

}  // namespace

void RegisterGameTypes() {
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterSlicingTypes();
  engine::ui::RegisterUITypes();
  engine::RegisterAudioTypes();
  engine::RegisterAnimTypes();
  RegisterGameAudioTypes();
  RegisterSavedDataTypes();
  RegisterFlowTypes();
  RegisterGameUITypes();
  RegisterPlayerTypes();
  RegisterEnemyTypes();
  RegisterHazardTypes();  // after the enemy bodies its boss and cannon build on
  RegisterAdsTypes();
  DemoSpinner::Register();
}

void InstallSystems(engine::Engine& engine, const Options& options) {
  engine::services::ServicesConfig services;
  services.dataDir = options.dataDir;
  services.headless = options.headless;
  services.testing = options.testing;
  services.culture = options.culture;
  engine::services::InstallServices(engine, services);
  // The test switch is the scene's, which --testing turns on when the global controller wakes.
  AdsSetup::Install({options.dataDir, &GlobalController::TestSwitchOn});
  std::string missing;
  if (!engine::BakedPictures::Use(BakedPicturesFile(), &missing)) {
    engine::Log::Warning("{}; the interface's pictures are drawn at start-up instead", missing);
  }
  InstallGameUI(engine);  // the interface, with the game's drawn sprites and icons
  engine::InstallAudio(engine, options.headless);
  engine::InstallPhysics(engine);
  engine::InstallSlicing(engine);
  SynthesisedClips::UseBakedFolder(BakedSoundsFolder());
  SynthesisedClips::RegisterAll();
  RegisterPlayerAssets();  // after the engine's start, which drops assets made by code
  RegisterEnemyAssets();
  RegisterHazardAssets();
}

}  // namespace flingblade

namespace flingblade {

namespace {

constexpr const char* kGameScene = "Game";
constexpr const char* kPersistentRoot = "prefabs/GameManager";

}  // namespace

bool StartFirstScene(engine::Engine& engine, const std::string& scene) {
  if (scene == kGameScene) {
    std::string error;
    std::shared_ptr<engine::Template> root =
        engine::Resources::Load<engine::Template>(kPersistentRoot, &error);
    if (!root || !engine::Instantiate(*root)) {
      engine::Log::Error("the game scene cannot start without its persistent root: {}", error);
      return false;
    }
    // What the splash marks once it has run: the stage flow then plays the game scene.
    GameState::Edit().StartSceneName = "Splash";
  }
  return engine.Scenes().LoadSceneNow(scene);
}

bool IsGameIdle() {
  return PauseMenu::IsIdle();
}

}  // namespace flingblade
