#pragma once
// Owns the desktop service backends, points each service's accessor at them, and drives them from
// the frame loop: at the start of a frame (before any Update) the sandbox network takes its touches
// and runs its due work, so every ad callback arrives on the main thread before the game updates;
// at the end of a headless frame the worker tasks are awaited.
//
// The ads draw through the engine's renderer, found at the first frame (so the order of install
// does not matter). Destroyed after the scenes, it clears the accessors that still point at its
// backends, so a service is never reached after its engine has gone.

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/AttributionSink.h"
#include "platform/services/LocalRemoteSettings.h"
#include "platform/services/LoggedInAppReview.h"
#include "platform/services/LoggedSocial.h"
#include "platform/services/MainThreadGate.h"
#include "platform/services/SandboxAdMediation.h"
#include "platform/services/SandboxAppOpenAds.h"
#include "platform/services/SdlHaptics.h"
#include "platform/services/ServicesConfig.h"
#include "platform/services/SystemDeviceClock.h"
#include "platform/services/WorkerTasks.h"

namespace engine::services {

class ServicesSystem : public EngineSystem {
 public:
  ServicesSystem(Engine& engine, const ServicesConfig& config);
  ~ServicesSystem() override;

  void OnFrameStart() override;
  void OnEndOfFrame() override;
  void OnApplicationPause(bool paused) override;

  // True while a full-screen ad covers the game: its touches are the ad's, not the game's.
  bool BlocksTouches() const { return network_.FullscreenBusy(); }

 private:
  void RegisterOverlay();
  template <class Service>
  void Point(Service& backend);
  template <class Service>
  void Release(Service& backend);

  Engine& engine_;
  ServicesConfig config_;
  Renderer* renderer_ = nullptr;  // the one our overlay is registered with
  MainThreadGate gate_;
  ServiceScheduler scheduler_;
  SandboxAdNetwork network_;
  AdOverlay overlay_;
  SandboxAdMediation mediation_;
  SandboxAppOpenAds appOpenAds_;
  AnalyticsSink analytics_;
  AttributionSink attribution_;
  LocalRemoteSettings remoteSettings_;
  LoggedInAppReview review_;
  LoggedSocial social_;
  SdlHaptics haptics_;
  SystemDeviceClock clock_;
  // Last, so it is destroyed first: its tasks are joined while everything they use still exists.
  WorkerTasks workers_;
};

}  // namespace engine::services
