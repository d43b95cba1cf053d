/*
 * Requests and callbacks meet here without causing each other. Calls from the ad controllers go
 * through Record into requests, which tests read back with Of. In the other direction a test calls
 * Loaded, Displayed, Hidden or Rewarded, which invoke the matching event on the listeners. The
 * ready flags link the two sides: Loaded sets one, Show clears it and IsReady reports it. Show
 * raises no event, so a test has to raise Displayed and Hidden itself, in the order it wants to
 * examine.
 */
#pragma once
// An ad mediation service the test drives by hand: it records every request with the game time
// it came at, and raises a callback only when the test says so.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/services/AdMediation.h"

namespace flingblade::testing {

using engine::services::AdFormat;
using engine::services::AdInfo;

class FakeAdMediation : public engine::services::AdMediation {
 public:
  struct Request {
    AdFormat format;
    std::string what;  // "load", "show", "create", "show_view", "hide_view"
    std::string adUnit;
    double gameTime;
  };

  std::string sdkKey;
  int initializeCalls = 0;
  std::string countryCode = "DE";
  // Indexed by the numeric value of AdFormat, so a format whose value is 5 or more would need a
  // larger array.
  std::array<bool, 5> ready{};
  std::vector<Request> requests;

  void SetSdkKey(const std::string& key) override { sdkKey = key; }
  // Only counts the call; IsInitialized stays false until CompleteInitialization.
  void Initialize() override { ++initializeCalls; }
  bool IsInitialized() const override { return initialized_; }
  engine::services::AdSdkConfiguration Configuration() const override { return {countryCode}; }

  void Load(AdFormat format, const std::string& adUnit) override { Record(format, "load", adUnit); }
  // Readiness is kept per format, and the ad unit is ignored.
  bool IsReady(AdFormat format, const std::string&) const override {
    return ready[static_cast<size_t>(format)];
  }
  void Show(AdFormat format, const std::string& adUnit, const std::string& = {}) override {
    Record(format, "show", adUnit);
    // One load serves one show: a second show needs another Loaded. The request is recorded even
    // when nothing was ready.
    ready[static_cast<size_t>(format)] = false;
  }
  void CreateAdView(AdFormat format, const std::string& adUnit,
                    engine::services::AdViewPosition) override {
    Record(format, "create", adUnit);
  }
  void ShowAdView(AdFormat format, const std::string& adUnit) override {
    Record(format, "show_view", adUnit);
  }
  void HideAdView(AdFormat format, const std::string& adUnit) override {
    Record(format, "hide_view", adUnit);
  }
  void SetBannerWidth(const std::string&, float) override {}
  void SetBannerExtraParameter(const std::string&, const std::string&,
                               const std::string&) override {}
  void SetBannerBackgroundColour(const std::string&, glm::vec4) override {}

  // The callbacks, raised between frames as the real service raises them at a frame's start.
  void CompleteInitialization() {
    // Set before the event is raised, so a listener that asks IsInitialized gets true.
    initialized_ = true;
    sdkInitialized.Invoke(Configuration());
  }
  void Loaded(AdFormat format, AdInfo ad = {}) {
    ready[static_cast<size_t>(format)] = true;
    // Overwrites the caller's format, so a test fills in only the fields it cares about.
    ad.format = format;
    Events(format).loaded.Invoke(ad.adUnitIdentifier, ad);
  }
  // Leaves the ready flag as it was.
  void LoadFailed(AdFormat format, const std::string& message) {
    Events(format).loadFailed.Invoke("", engine::services::AdError{204, message});
  }
  void Displayed(AdFormat format, AdInfo ad = {}) {
    ad.format = format;
    Events(format).displayed.Invoke(ad.adUnitIdentifier, ad);
  }
  void Hidden(AdFormat format) {
    AdInfo ad;
    ad.format = format;
    Events(format).hidden.Invoke("", ad);
  }
  // Raises only the reward. Closing the ad is a separate Hidden, so a test can put either first.
  void Rewarded(AdInfo ad = {}) {
    ad.format = AdFormat::Rewarded;
    Events(AdFormat::Rewarded).rewardReceived.Invoke("", {"reward", 1}, ad);
  }

  // The requests of one kind for one format, in order.
  std::vector<Request> Of(AdFormat format, const std::string& what) const {
    std::vector<Request> found;
    for (const Request& request : requests) {
      if (request.format == format && request.what == what) found.push_back(request);
    }
    return found;
  }

 private:
  void Record(AdFormat format, const char* what, const std::string& adUnit) {
    requests.push_back({format, what, adUnit, engine::Time::GameTime()});
  }

  bool initialized_ = false;
};

}  // namespace flingblade::testing
