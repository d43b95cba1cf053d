/*
 * Makes sure the data folder exists and then adds one ServicesSystem to the engine, unless the
 * engine has one already; in that case config is not read.
 */
#include "platform/services/InstallServices.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine::services {

ServicesSystem& InstallServices(Engine& engine, const ServicesConfig& config) {
  if (ServicesSystem* installed = engine.FindSystem<ServicesSystem>()) return *installed;
  std::error_code error;
  // This form reports through error and does not throw; a folder that exists already is no error.
  std::filesystem::create_directories(config.dataDir, error);
  if (error) {
    Log::Error(
        "Services: cannot create the data folder {} ({}); analytics and attribution go "
        "to the trace only",
        config.dataDir, error.message());
  }
  return *engine.AddSystem(std::make_unique<ServicesSystem>(engine, config));
}

}  // namespace engine::services
