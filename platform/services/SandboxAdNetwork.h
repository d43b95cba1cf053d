#pragma once
// The desktop sandbox ad network behind both ad services: it decides how each load turns out
// (latency, network error, no fill, the serving network and the revenue) from one generator seeded
// with the run's seed, and keeps the one full-screen ad that may be on screen and the ad views.
// Its timed work goes to the services' scheduler. Main thread only.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/services/FullscreenTestAd.h"
#include "platform/services/SandboxAdSettings.h"
#include "platform/services/SandboxAdView.h"
#include "platform/services/ServiceScheduler.h"

namespace engine::services {

class SandboxAdNetwork {
 public:
  struct LoadOutcome {
    double latency = 0;  // game seconds
    bool filled = false;
    AdError error;  // when not filled
    std::string networkName;
    double revenue = 0;
  };

  SandboxAdNetwork(SandboxAdSettings settings, ServiceScheduler& scheduler, std::uint32_t seed,
                   bool testing);

  const SandboxAdSettings& Settings() const { return settings_; }
  // The game's test switch: the sandbox then serves no ad at all.
  bool Testing() const { return testing_; }
  ServiceScheduler& Scheduler() { return scheduler_; }

  LoadOutcome DrawLoad(AdFormat format);
  bool DrawDisplayFailure();

  bool FullscreenBusy() const { return fullscreen_ != nullptr; }
  // The caller has checked FullscreenBusy.
  void ShowFullscreen(AdFormat format, const std::string& networkName,
                      FullscreenTestAd::Listener listener);
  const FullscreenTestAd* Fullscreen() const { return fullscreen_.get(); }

  // Owned here for the overlay; the reference stays valid for the network's life.
  SandboxAdView& AddView();
  const std::vector<std::unique_ptr<SandboxAdView>>& Views() const { return views_; }

  // Start of a frame, before the scheduler's due work: touches on the ads and the full-screen
  // countdown.
  void Frame();

 private:
  double Unit();  // uniform in [0, 1)
  void HandleTaps();
  void Apply(FullscreenTestAd::Happening happening);

  SandboxAdSettings settings_;
  std::mt19937 random_;
  bool testing_;
  ServiceScheduler& scheduler_;
  std::unique_ptr<FullscreenTestAd> fullscreen_;
  std::vector<std::unique_ptr<SandboxAdView>> views_;
};

}  // namespace engine::services
