// ads.json: a field that is wrong is named in the log and keeps its default; the rest applies.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/SandboxAdSettings.h"
#include "tests/support/TempDir.h"

namespace engine::services {
namespace {

// Writes small ads.json texts into a temporary folder, loads them through SandboxAdSettings and
// compares the result with a default-constructed instance. Messages sent to Log pass through a
// listener into log_, which Logged searches by substring. The listener holds the fixture's
// address, so it is installed before a load and removed in the destructor.
class SandboxAdSettingsTest : public ::testing::Test {
 protected:
  SandboxAdSettingsTest() {
    Log::SetConsoleEnabled(false);
    Log::SetListener([this](LogLevel, const std::string& message) { log_.push_back(message); });
  }
  ~SandboxAdSettingsTest() override { Log::SetListener(nullptr); }

  SandboxAdSettings LoadText(const std::string& text) {
    const std::string path = dir_.Path() + "/ads.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the same path.
    std::ofstream(path) << text;
    return SandboxAdSettings::Load(path);
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : log_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  engine::testing::TempDir dir_;
  std::vector<std::string> log_;
};

TEST_F(SandboxAdSettingsTest, WrongFieldsKeepTheirDefaultsAndAreNamed) {
  const SandboxAdSettings defaults;
  const SandboxAdSettings settings = LoadText(R"({
    "fill_rate": 2, "failure_rate": 0.25, "load_latency_seconds": [3, 1], "country_code": 5,
    "networks": [], "revenue": {"INTER": [0.5, 0.75], "REWARDED": "lots"}})");
  EXPECT_EQ(settings.fillRate, defaults.fillRate);
  // 0.25, 0.5 and 0.75 are exact in binary, so plain equality holds here.
  EXPECT_EQ(settings.failureRate, 0.25);
  EXPECT_EQ(settings.minLoadLatency, defaults.minLoadLatency);
  EXPECT_EQ(settings.countryCode, defaults.countryCode);
  EXPECT_EQ(settings.networks, defaults.networks);
  EXPECT_EQ(settings.Revenue(AdFormat::Interstitial).min, 0.5);
  EXPECT_EQ(settings.Revenue(AdFormat::Interstitial).max, 0.75);
  EXPECT_EQ(settings.Revenue(AdFormat::Rewarded).max, defaults.Revenue(AdFormat::Rewarded).max);
  // A field inside an object is named by its dotted path, so the bad REWARDED entry appears as
  // "revenue.REWARDED" while INTER still applies.
  for (const char* field : {"\"fill_rate\"", "\"load_latency_seconds\"", "\"country_code\"",
                            "\"networks\"", "\"revenue.REWARDED\""}) {
    EXPECT_TRUE(Logged(std::string("ads.json: ") + field)) << field;
  }
}

TEST_F(SandboxAdSettingsTest, ABrokenOrMissingFileGivesTheDefaults) {
  // The text ends before the value, so parsing fails as a whole.
  const SandboxAdSettings broken = LoadText("{\"fill_rate\": ");
  EXPECT_EQ(broken.fillRate, SandboxAdSettings{}.fillRate);
  EXPECT_TRUE(Logged("ads.json: not valid JSON"));
  const SandboxAdSettings missing = SandboxAdSettings::Load(dir_.Path() + "/absent.json");
  EXPECT_EQ(missing.failureRate, SandboxAdSettings{}.failureRate);
  EXPECT_TRUE(Logged("no ads.json in the data folder"));
}

}  // namespace
}  // namespace engine::services
