#include "app/GameSetup.h"

#include "ads/AdsTypes.h"
#include "app/DemoSpinner.h"
#include "audio/AudioGameTypes.h"
#include "audio/SynthesisedClips.h"
#include "enemies/EnemyTypes.h"
#include "flow/FlowDataTypes.h"
#include "flow/FlowTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/InstallServices.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "ui/UiGameTypes.h"

namespace flingblade {

void RegisterGameTypes() {
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::ui::RegisterUiTypes();
  engine::RegisterAudioTypes();
  engine::RegisterAnimTypes();
  RegisterAudioGameTypes();
  RegisterFlowDataTypes();
  RegisterFlowTypes();
  RegisterUiGameTypes();
  RegisterPlayerTypes();
  RegisterEnemyTypes();
  RegisterAdsTypes();
  DemoSpinner::Register();
}

void InstallSystems(engine::Engine& engine, const Options& options) {
  engine::services::ServicesConfig services;
  services.dataDir = options.dataDir;
  services.headless = options.headless;
  services.testing = options.testing;
  engine::services::InstallServices(engine, services);
  InstallUiGame(engine);  // the interface, with the game's drawn sprites and icons
  engine::InstallAudio(engine, options.headless);
  engine::InstallPhysics(engine);
  SynthesisedClips::RegisterAll();
  RegisterPlayerAssets();  // after the engine's start, which drops assets made by code
  RegisterEnemyAssets();
}

}  // namespace flingblade
