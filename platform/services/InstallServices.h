#pragma once
// Start-up of the platform services: the desktop backends behind every service accessor, with the
// system that drives them. Installing again returns the system already installed.

#include "platform/services/ServicesConfig.h"
#include "platform/services/ServicesSystem.h"

namespace engine {
class Engine;
}

namespace engine::services {

ServicesSystem& InstallServices(Engine& engine, const ServicesConfig& config);

}  // namespace engine::services
