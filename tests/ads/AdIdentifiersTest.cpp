// The SDK key and ad units come from ads.json in the data folder; a wrong field is named in the
// log without its value.

#include <string>

#include "tests/ads/AdsFixture.h"

namespace flingblade::testing {
namespace {

// Runs the ad controllers against four states of the settings file and checks which SDK key and
// interstitial unit reach the mediation double. Each case writes its text, or no file, into the
// fresh data folder before the services are installed and the controllers start. The
// initialisation is then completed by hand, because the ad unit is read from the first
// interstitial load that follows it.
struct IdentifiersCase {
  const char* name;
  const char* fileText;  // nullptr: no file
  const char* sdkKey;
  const char* interstitialUnit;
  const char* logLine;  // nullptr: nothing said about ads.json
};

class IdentifiersTest : public AdsFixture, public ::testing::WithParamInterface<IdentifiersCase> {};

TEST_P(IdentifiersTest, TakesTheIdentifiersOfTheSettingsFile) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything reads it.
  if (GetParam().fileText) std::ofstream(data_.Path() + "/ads.json") << GetParam().fileText;
  InstallDesktopServices();
  UseFakeMediation();
  UseRecordingSinks();
  CreateControllers();
  Frames(1);
  mediation_.CompleteInitialization();

  EXPECT_EQ(mediation_.sdkKey, GetParam().sdkKey);
  // Stops the test here when no load was asked for, since the next line indexes the first one.
  ASSERT_FALSE(mediation_.Of(AdFormat::Interstitial, "load").empty());
  EXPECT_EQ(mediation_.Of(AdFormat::Interstitial, "load")[0].adUnit, GetParam().interstitialUnit);
  if (GetParam().logLine) {
    EXPECT_TRUE(LogContains(GetParam().logLine)) << GetParam().logLine;
  } else {
    EXPECT_FALSE(LogContains("ads.json"));
  }
  // Runs for all cases. In NotJson the key stands inside the broken text, so a parse message that
  // quoted its input would fail here.
  EXPECT_FALSE(LogContains("abc-key")) << "a secret never reaches the log";
}

// In WrongType both fields are unusable, a number and an empty text, and both fall back to the
// sandbox values.
INSTANTIATE_TEST_SUITE_P(
    Files, IdentifiersTest,
    ::testing::Values(
        IdentifiersCase{"NoFile", nullptr, "sandbox-test-sdk-key", "sandbox-test-interstitial",
                        "info: Ads: no ads.json in the data folder"},
        IdentifiersCase{"Given",
                        R"({"sdk_key": "abc-key", "ad_units": {"interstitial": "abc-key-inter"}})",
                        "abc-key", "abc-key-inter", nullptr},
        IdentifiersCase{"WrongType", R"({"sdk_key": 12, "ad_units": {"interstitial": ""}})",
                        "sandbox-test-sdk-key", "sandbox-test-interstitial",
                        "\"ad_units.interstitial\" must be a non-empty text"},
        IdentifiersCase{"NotJson", R"({"sdk_key": "abc-key", )", "sandbox-test-sdk-key",
                        "sandbox-test-interstitial", "ads.json: not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flingblade::testing
