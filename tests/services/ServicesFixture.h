#pragma once
// A headless engine with the desktop services installed on a fresh data folder, and the trace and
// the log recorded.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/AdLayout.h"
#include "platform/services/InstallServices.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Taps.h"
#include "tests/support/TempDir.h"

namespace engine::services {

class ServicesFixture : public ::testing::Test {
 protected:
  ~ServicesFixture() override {
    engine_.reset();
    Trace::SetListener(nullptr);
  }

  // Writes ads.json (when given) and starts the engine with the services.
  void Start(const std::optional<nlohmann::json>& adSettings = std::nullopt, unsigned seed = 1,
             ServicesConfig config = {}) {
    if (adSettings) WriteFile("ads.json", adSettings->dump());
    engine_ = std::make_unique<engine::testing::HeadlessEngine>(seed);
    Trace::SetListener([this](const nlohmann::json& line) { trace_.push_back(line); });
    Log::SetListener([this](LogLevel level, const std::string& message) {
      log_.push_back(std::string(Log::LevelName(level)) + ": " + message);
    });
    if (config.dataDir == ServicesConfig{}.dataDir) config.dataDir = dir_.Path();
    InstallServices(engine_->Get(), config);
  }

  void Step(int frames = 1) { engine_->Step(frames); }
  void StepSeconds(double seconds) { engine_->StepSeconds(seconds); }

  // A finger's tap at a position in screen pixels, taken by the next frame.
  void TapAt(glm::vec2 screenPixels) { engine::testing::QueueTapAt(screenPixels); }
  // The player closes the full-screen ad on its x: only the player does.
  void TapClose() { TapAt(AdLayout::CloseButton(Input::ScreenSize()).Centre()); }

  void WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream(dir_.Path() + "/" + name) << text;
  }
  std::vector<std::string> ReadLines(const std::string& name) const {
    std::ifstream file(dir_.Path() + "/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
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

  engine::testing::TempDir dir_;
  std::unique_ptr<engine::testing::HeadlessEngine> engine_;
  std::vector<nlohmann::json> trace_;
  std::vector<std::string> log_;
};

}  // namespace engine::services
