#include "app/GameSetup.h"

#include "app/DemoSpinner.h"
#include "ads/AdsTypes.h"
#include "audio/AudioGameTypes.h"
#include "flow/FlowDataTypes.h"
#include "audio/SynthesisedClips.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/InstallServices.h"
#include "platform/ui/UiTypes.h"

namespace flingblade {

void RegisterGameTypes() {
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::ui::RegisterUiTypes();
  engine::RegisterAudioTypes();
  engine::RegisterAnimTypes();
  RegisterAudioGameTypes();
  RegisterFlowDataTypes();
  RegisterAdsTypes();
  DemoSpinner::Register();
}

void InstallSystems(engine::Engine& engine, const Options& options) {
  engine::services::ServicesConfig services;
  services.dataDir = options.dataDir;
  services.headless = options.headless;
  services.testing = options.testing;
  engine::services::InstallServices(engine, services);
  engine::ui::InstallUi(engine);
  engine::InstallAudio(engine, options.headless);
  engine::InstallPhysics(engine);
  SynthesisedClips::RegisterAll();
}

}  // namespace flingblade
