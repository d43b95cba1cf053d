// The persistent root as a scene template writes the ad controllers: their scene fields load by
// name, and the secrets are no template fields at all.

#include <string>

#include "platform/core/Template.h"
#include "tests/ads/AdsFixture.h"

namespace flingblade::testing {
namespace {

// Creates a root object from template text, as a scene would, and checks which fields reach the
// controllers. Text that does not parse gives null and leaves the reason in the error string,
// which the first test prints.
engine::SceneObject* Build(const std::string& text, std::string* error) {
  auto parsed = engine::Template::Parse(text, "scenes/Splash.json", error);
  return parsed ? engine::Instantiate(*parsed) : nullptr;
}

TEST_F(AdsFixture, TheSceneSetsTheControllersFieldsByName) {
  InstallDesktopServices();
  std::string error;
  engine::SceneObject* root = Build(R"({"name": "Root", "components": [
      {"type": "AdMediationController", "UseAOA": true, "TimeShowAds": 30, "adHiddenDelay": 2},
      {"type": "AppOpenAdController", "AOAEnable": true},
      {"type": "AnalyticsController"},
      {"type": "AttributionController"}]})",
                                    &error);
  // Ends the test on a null root, which the lines below dereference.
  ASSERT_NE(root, nullptr) << error;
  // No frame has run since the object was built, so the values read here are those the loader
  // wrote, before any controller starts.
  const AdMediationController* ads = root->GetComponent<AdMediationController>();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->UseAOA);
  EXPECT_EQ(ads->TimeShowAds, 30);
  ASSERT_NE(root->GetComponent<AppOpenAdController>(), nullptr);
  EXPECT_TRUE(root->GetComponent<AppOpenAdController>()->AOAEnable);
  EXPECT_NE(root->GetComponent<AnalyticsController>(), nullptr);
  EXPECT_NE(root->GetComponent<AttributionController>(), nullptr);
}

TEST_F(AdsFixture, ASceneCannotCarryTheSdkKey) {
  InstallDesktopServices();
  std::string error;
  // The returned object is ignored, because the check rests on the log alone.
  Build(R"({"name": "Root", "components": [
      {"type": "AdMediationController", "sdkKey": "scene-key"}]})",
        &error);
  EXPECT_TRUE(LogContains("sdkKey")) << "the loader names the field it does not know";
}

}  // namespace
}  // namespace flingblade::testing
