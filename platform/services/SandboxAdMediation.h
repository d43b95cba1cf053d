#pragma once
// The desktop ad mediation backend on the sandbox network. Each (format, ad unit) pair is one
// slot: a full-screen slot goes idle -> loading -> ready -> showing -> idle; an ad view loads when
// created, pays once per served ad while visible, refreshes every view_refresh_seconds of real time
// while visible and retries a failed load after the same wait. Every request is traced as
// "ad_request" and every callback as "ad_callback", without the ad unit or the SDK key.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/services/AdMediation.h"
#include "platform/services/SandboxAdNetwork.h"

namespace engine::services {

class SandboxAdMediation : public AdMediation {
 public:
  explicit SandboxAdMediation(SandboxAdNetwork& network) : network_(network) {}

  void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  AdSdkConfiguration Configuration() const override;

  void Load(AdFormat format, const std::string& adUnit) override;
  bool IsReady(AdFormat format, const std::string& adUnit) const override;
  void Show(AdFormat format, const std::string& adUnit, const std::string& placement = {}) override;

  void CreateAdView(AdFormat format, const std::string& adUnit, AdViewPosition position) override;
  void ShowAdView(AdFormat format, const std::string& adUnit) override;
  void HideAdView(AdFormat format, const std::string& adUnit) override;
  void SetBannerWidth(const std::string& adUnit, float widthDp) override;
  void SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                               const std::string& value) override;
  void SetBannerBackgroundColour(const std::string& adUnit, glm::vec4 colour) override;

 private:
  using Key = std::pair<AdFormat, std::string>;

  enum class SlotState { Idle, Loading, Ready, Showing };
  struct FullscreenSlot {
    SlotState state = SlotState::Idle;
    AdInfo ad;
  };
  struct ViewSlot {
    SandboxAdView* view = nullptr;
    AdInfo ad;
    bool paid = false;
    std::uint64_t generation = 0;  // a newer load or refresh makes older timed work stale
  };

  std::optional<AdError> LoadRefusal(AdFormat format, const std::string& adUnit) const;
  void ShowFullscreen(const Key& key, FullscreenSlot& slot, const std::string& placement);
  void PostDisplayFailed(const Key& key, const AdError& error, const AdInfo& info);
  void LoadView(const Key& key);
  void ScheduleRefresh(const Key& key, std::uint64_t generation);
  void PayView(const Key& key);
  void ViewClicked(const Key& key);
  ViewSlot* FindView(AdFormat format, const std::string& adUnit, const char* request);

  void TraceRequest(AdFormat format, const char* request, const std::string& placement = {}) const;
  void TraceCallback(AdFormat format, const char* callback, const AdInfo* info,
                     const AdError* error = nullptr) const;

  SandboxAdNetwork& network_;
  std::string sdkKey_;  // never logged or traced
  bool initializing_ = false;
  bool initialized_ = false;
  std::map<Key, FullscreenSlot> fullscreen_;
  std::map<Key, ViewSlot> views_;
};

}  // namespace engine::services
