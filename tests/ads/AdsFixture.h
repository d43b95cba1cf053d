#pragma once
// A headless engine with the desktop services on a fresh data folder, the ad controllers on one
// root object, and the log recorded. A test may put its doubles in place of any service before the
// controllers start; frames of 1/16 s keep game times exact, so a pacing boundary is hit exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdMediationController.h"
#include "ads/AdsRegistration.h"
#include "ads/AdsSetup.h"
#include "ads/AnalyticsController.h"
#include "ads/AppOpenAdController.h"
#include "ads/AttributionController.h"
#include "flow/GlobalController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/services/AdLayout.h"
#include "platform/services/Culture.h"
#include "platform/services/InstallServices.h"
#include "tests/ads/FakeAdMediation.h"
#include "tests/ads/RecordingSinks.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Taps.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {

class AdsFixture : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 16.0;

  AdsFixture() {
    AdsSetup::Install({data_.Path(), &GlobalController::TestSwitchOn});
    engine_ = std::make_unique<engine::testing::HeadlessEngine>();
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& message) {
      log_.push_back(std::string(engine::Log::LevelName(level)) + ": " + message);
    });
    engine::Trace::SetListener([this](const nlohmann::json& line) { trace_.push_back(line); });
    RegisterAdsTypes();
  }

  ~AdsFixture() override {
    engine_.reset();
    engine::Trace::SetListener(nullptr);
    // The doubles die with the fixture; no accessor may keep pointing at them.
    engine::services::AdMediation::SetCurrent(nullptr);
    engine::services::Analytics::SetCurrent(nullptr);
    engine::services::Attribution::SetCurrent(nullptr);
    engine::services::RemoteSettings::SetCurrent(nullptr);
    engine::services::AppOpenAdService::SetCurrent(nullptr);
    engine::services::Culture::SetCurrent(engine::services::Culture::Invariant());
    engine::PreferenceStore::DeleteAll();
    AdsSetup::Install({});
  }

  void WriteDataFile(const std::string& name, const nlohmann::json& content) const {
    std::ofstream(data_.Path() + "/" + name) << content.dump();
  }

  // The desktop backends: the sandbox ad network (set by ads.json when given), the file sinks, the
  // local remote settings.
  void InstallDesktopServices(const nlohmann::json& adSettings = nullptr) {
    if (!adSettings.is_null()) WriteDataFile("ads.json", adSettings);
    engine::services::ServicesConfig config;
    config.dataDir = data_.Path();
    engine::services::InstallServices(engine_->Get(), config);
  }
  void UseFakeMediation() { engine::services::AdMediation::SetCurrent(&mediation_); }
  void UseRecordingSinks() {
    engine::services::Analytics::SetCurrent(&analytics_);
    engine::services::Attribution::SetCurrent(&attribution_);
  }

  // The four controllers on one object, as the persistent root carries them. They start in the
  // next frame.
  void CreateControllers(bool useAOA = false, bool aoaEnable = false) {
    engine::SceneObject* root = engine::CreateObject("Root");
    analyticsController_ = root->AddComponent<AnalyticsController>();
    attributionController_ = root->AddComponent<AttributionController>();
    ads_ = root->AddComponent<AdMediationController>();
    ads_->UseAOA = useAOA;
    appOpen_ = root->AddComponent<AppOpenAdController>();
    appOpen_->AOAEnable = aoaEnable;
  }

  // The player closes the full-screen ad on its x: only the player does.
  void TapClose() {
    engine::testing::QueueTapAt(
        engine::services::AdLayout::CloseButton(engine::Input::ScreenSize()).Centre());
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Get().RunFrame(kFrame);
  }
  // Frames of real time (game time follows the time scale).
  void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }
  // Frames until the game time is at least the given one.
  void RunUntil(double gameTime) {
    while (engine::Time::GameTime() < gameTime - 1e-9) engine_->Get().RunFrame(kFrame);
  }

  std::vector<nlohmann::json> TraceOf(const std::string& kind) const {
    std::vector<nlohmann::json> lines;
    for (const auto& line : trace_) {
      if (line["kind"] == kind) lines.push_back(line);
    }
    return lines;
  }

  bool LogContains(const std::string& part) const {
    for (const auto& line : log_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // The doubles come before the engine: the controllers unsubscribe from them when it goes.
  engine::testing::TempDir data_;
  FakeAdMediation mediation_;
  RecordingAnalytics analytics_;
  RecordingAttribution attribution_;
  std::unique_ptr<engine::testing::HeadlessEngine> engine_;
  std::vector<std::string> log_;
  std::vector<nlohmann::json> trace_;

  AnalyticsController* analyticsController_ = nullptr;
  AttributionController* attributionController_ = nullptr;
  AdMediationController* ads_ = nullptr;
  AppOpenAdController* appOpen_ = nullptr;
};

}  // namespace flingblade::testing
