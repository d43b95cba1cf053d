/*
 * Builds a headless engine in one fixed order: the component types first, then the engine from its
 * config, then UI, audio, physics and slicing installed on it, and last the assets made by code.
 */
#include "tools/levels/LevelEngine.h"

#include "app/GameSetup.h"
#include "audio/SynthesisedClips.h"
#include "enemies/EnemyRegistration.h"
#include "enemies/HazardRegistration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/slicing/SlicingRegistration.h"
#include "player/PlayerRegistration.h"
#include "ui/GameUIRegistration.h"

namespace flingblade::levels {

LevelEngine::LevelEngine(const std::string& assetsDir) {
  engine::Log::SetConsoleEnabled(false);
  RegisterGameTypes();
  engine::EngineConfig config;
  config.assetsDir = assetsDir;
  config.headless = true;
  engine_ = std::make_unique<engine::Engine>(config);
  InstallGameUI(*engine_);
  engine::InstallAudio(*engine_, true);
  engine::InstallPhysics(*engine_);
  engine::InstallSlicing(*engine_);
  SynthesisedClips::RegisterAll();
  RegisterPlayerAssets();
  RegisterEnemyAssets();
  RegisterHazardAssets();
}

LevelEngine::~LevelEngine() {
  // Reset by hand because members are destroyed only after this body has run; this way the engine
  // is gone before the log listener is cleared.
  engine_.reset();
  engine::Log::SetListener(nullptr);
}

}  // namespace flingblade::levels
