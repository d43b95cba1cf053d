#pragma once
// An app-open ad service the test drives: initialisation and loads complete when the test says
// so, and the served ads raise their events only when the test invokes them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AppOpenAdService.h"

namespace flingblade::testing {

class FakeAppOpenAd : public engine::services::AppOpenAd {
 public:
  int showCalls = 0;

  bool IsReady() const override { return showCalls == 0; }
  void Show() override { ++showCalls; }
};

class FakeAppOpenAds : public engine::services::AppOpenAdService {
 public:
  struct LoadRequest {
    std::string adUnit;
    engine::services::ScreenOrientation orientation;
    LoadCallback onComplete;
  };

  std::function<void()> pendingInitialize;
  std::vector<LoadRequest> loads;

  void Initialize(std::function<void()> onComplete) override {
    pendingInitialize = std::move(onComplete);
  }
  void Load(const std::string& adUnit, engine::services::ScreenOrientation orientation,
            LoadCallback onComplete) override {
    loads.push_back({adUnit, orientation, std::move(onComplete)});
  }

  void CompleteInitialization() {
    if (pendingInitialize) std::exchange(pendingInitialize, nullptr)();
  }
  // Answers the last load with an ad; the test keeps it, as the real service keeps a shown ad.
  std::shared_ptr<FakeAppOpenAd> Serve() {
    auto ad = std::make_shared<FakeAppOpenAd>();
    loads.back().onComplete(ad, {});
    return ad;
  }
  void FailLoad(const std::string& message) { loads.back().onComplete(nullptr, {204, message}); }
};

}  // namespace flingblade::testing
