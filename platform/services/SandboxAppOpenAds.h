#pragma once
// The desktop app-open ad service on the sandbox network. It shares the network's one full-screen
// slot with the ad mediation service, so neither shows over the other. Requests and callbacks are
// traced like the mediation's, with "service": "app_open".

#include <memory>

#include "platform/services/AppOpenAdService.h"
#include "platform/services/SandboxAdNetwork.h"

namespace engine::services {

class SandboxAppOpenAds : public AppOpenAdService {
 public:
  explicit SandboxAppOpenAds(SandboxAdNetwork& network) : network_(network) {}

  void Initialize(std::function<void()> onComplete) override;
  void Load(const std::string& adUnit, ScreenOrientation orientation,
            LoadCallback onComplete) override;

 private:
  SandboxAdNetwork& network_;
  bool initializing_ = false;
  bool initialized_ = false;
};

// A loaded ad. The network must outlive it: an ad kept past the end of the run cannot show.
class SandboxAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<SandboxAppOpenAd> {
 public:
  SandboxAppOpenAd(SandboxAdNetwork& network, std::string networkName, double revenue)
      : network_(network), networkName_(std::move(networkName)), revenue_(revenue) {}

  bool IsReady() const override { return !shown_; }
  void Show() override;

 private:
  void PostFailure(AdError error);

  SandboxAdNetwork& network_;
  std::string networkName_;
  double revenue_;
  bool shown_ = false;
};

}  // namespace engine::services
