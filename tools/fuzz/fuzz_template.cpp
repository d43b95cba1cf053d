// Templates from any text, built into the running game's scene with every component type of the
// game registered: a broken one gives an error and leaves nothing behind. Whatever the quick
// reader of template JSON takes, the general parser reads as the same value.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/TemplateJson.h"

namespace {

engine::Engine& Game() {
  static std::unique_ptr<engine::Engine> engine = [] {
    engine::Log::SetConsoleEnabled(false);
    engine::EngineConfig config;
    config.assetsDir = std::string(FLINGBLADE_SOURCE_DIR) + "/assets";
    config.headless = true;
    auto made = std::make_unique<engine::Engine>(config);
    flingblade::RegisterGameTypes();
    flingblade::Options options;
    options.headless = true;
    options.testing = true;
    options.dataDir = "/tmp/flingblade-fuzz-template";
    flingblade::InstallSystems(*made, options);
    return made;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& game = Game();
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json quick;
  if (engine::ReadCommonJson(text, quick)) {
    const nlohmann::json general = nlohmann::json::parse(text, nullptr, false);
    if (general.is_discarded() || general.dump() != quick.dump()) __builtin_trap();
  }
  std::string error;
  const std::shared_ptr<engine::Template> parsed =
      engine::Template::Parse(text, "fuzz.json", &error);
  if (!parsed) return 0;
  engine::Scene& scene = game.Scenes().ActiveScene();
  const int before = scene.ObjectCount();
  engine::SceneObject* built = engine::Instantiate(*parsed);
  if (!built && scene.ObjectCount() != before) __builtin_trap();
  if (built) engine::Destroy(built);
  game.RunFrame(1.0 / 60.0);
  return 0;
}
