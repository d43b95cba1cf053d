#include "platform/services/ServicesSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/services/Culture.h"

namespace engine::services {

namespace {

// The ad network's own stream, apart from the game's: ads never shift the game's random numbers.
constexpr std::uint32_t kAdStreamSalt = 0x5EED0ADu;

SandboxAdSettings AdSettings(const ServicesConfig& config) {
  SandboxAdSettings settings = SandboxAdSettings::Load(config.dataDir + "/ads.json");
  SandboxAdSettings::Override("fill rate", config.adFillRate, settings.fillRate);
  SandboxAdSettings::Override("failure rate", config.adFailureRate, settings.failureRate);
  return settings;
}

}  // namespace

ServicesSystem::ServicesSystem(Engine& engine, const ServicesConfig& config)
    : engine_(engine),
      config_(config),
      gate_(engine),
      network_(AdSettings(config), scheduler_, engine.Config().seed ^ kAdStreamSalt,
               config.testing),
      overlay_(network_),
      mediation_(network_),
      appOpenAds_(network_),
      analytics_(config.dataDir, gate_, workers_),
      attribution_(config.dataDir, gate_),
      remoteSettings_(config.dataDir, gate_, workers_),
      review_(scheduler_),
      social_(scheduler_, config.socialSignedIn),
      haptics_(config.headless) {
  if (!config.culture.empty()) {
    Culture::SetCurrent(Culture::FromName(config.culture));
  } else {
    Culture::SetCurrent(config.headless ? Culture::Invariant() : Culture::FromEnvironment());
  }
  Point<AdMediation>(mediation_);
  Point<AppOpenAdService>(appOpenAds_);
  Point<Analytics>(analytics_);
  Point<Attribution>(attribution_);
  Point<RemoteSettings>(remoteSettings_);
  Point<InAppReview>(review_);
  Point<Social>(social_);
  Point<Haptics>(haptics_);
  Point<DeviceClock>(clock_);
}

ServicesSystem::~ServicesSystem() {
  workers_.WaitAll();
  // A renderer added after us is destroyed before us and no longer listed.
  if (renderer_ && engine_.FindSystem<Renderer>() == renderer_) renderer_->RemoveOverlay(&overlay_);
  Release<AdMediation>(mediation_);
  Release<AppOpenAdService>(appOpenAds_);
  Release<Analytics>(analytics_);
  Release<Attribution>(attribution_);
  Release<RemoteSettings>(remoteSettings_);
  Release<InAppReview>(review_);
  Release<Social>(social_);
  Release<Haptics>(haptics_);
  Release<DeviceClock>(clock_);
}

template <class Service>
void ServicesSystem::Point(Service& backend) {
  Service::SetCurrent(&backend);
}

template <class Service>
void ServicesSystem::Release(Service& backend) {
  // A test may have swapped in its own double meanwhile; that one is the test's to clear.
  if (Service::Current() == &backend) Service::SetCurrent(nullptr);
}

void ServicesSystem::RegisterOverlay() {
  if (renderer_) return;
  renderer_ = engine_.FindSystem<Renderer>();
  if (renderer_) renderer_->AddOverlay(&overlay_);
}

void ServicesSystem::OnFrameStart() {
  RegisterOverlay();
  // The services are installed first, so the interface and the game never see a touch meant
  // for a full-screen ad, the one that closes it included.
  const bool wasBlocking = BlocksTouches();
  network_.Frame();
  scheduler_.RunDue();
  haptics_.Frame();
  if (wasBlocking || BlocksTouches()) Input::ConsumePointerEvents();
}

void ServicesSystem::OnApplicationPause(bool paused) {
  if (paused) haptics_.StopRumble();  // no frame comes to end it while the app is away
}

void ServicesSystem::OnEndOfFrame() {
  if (engine_.Config().waitForWorkers) workers_.WaitAll();
}

}  // namespace engine::services
