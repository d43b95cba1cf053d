#pragma once
// Start-up of the platform services: the desktop backends behind every service accessor, with the
// system that drives them. Installing again returns the system already installed.
//
//   auto& services = engine::services::InstallServices(engine, {dataDir, headless, testing});
//   engine::services::AdMediation::Current()->SetSdkKey(key);   // and so on, for each service
//
// The data folder holds what the backends read (ads.json, remote_settings.json: see
// SandboxAdSettings.h and LocalRemoteSettings.h; both optional) and what they write
// (analytics.jsonl, attribution.jsonl: see AnalyticsSink.h and AttributionSink.h). The trace gets
// "ad_request", "ad_callback", "analytics", "attribution" and "haptic" lines.

#include "platform/services/ServicesConfig.h"
#include "platform/services/ServicesSystem.h"

namespace engine {
class Engine;
}

namespace engine::services {

ServicesSystem& InstallServices(Engine& engine, const ServicesConfig& config);

}  // namespace engine::services
