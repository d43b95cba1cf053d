// Installing the services: their accessors, the ads drawn through the renderer whichever is
// installed first, and a clean teardown either way.

#include <gtest/gtest.h>

#include "platform/render/Rendering.h"
#include "platform/services/Haptics.h"
#include "tests/services/ServicesFixture.h"

namespace engine::services {
namespace {

// Runs the same rewarded-ad scenario twice, installing the renderer before the services and then
// after them, and checks that the ad blocks touches and adds triangles both times. It builds its
// engine directly instead of calling Start, because Start installs the services at once.
class ServicesInstallTest : public ServicesFixture {};

TEST_F(ServicesInstallTest, AdsDrawThroughTheRendererInEitherInstallOrder) {
  for (bool renderingFirst : {true, false}) {
    SCOPED_TRACE(renderingFirst ? "rendering first" : "services first");
    // Without this reset, the new engine would be constructed while the old one was still alive,
    // since the assignment destroys the old one last.
    engine_.reset();
    engine_ = std::make_unique<engine::testing::HeadlessEngine>();
    RenderOptions options;
    options.headless = true;
    Renderer* renderer = nullptr;
    if (renderingFirst) renderer = InstallRendering(engine_->Get(), options);
    ServicesConfig config;
    config.dataDir = dir_.Path();
    WriteFile("ads.json", R"({"fill_rate": 1, "failure_rate": 0, "init_seconds": 0})");
    ServicesSystem& services = InstallServices(engine_->Get(), config);
    EXPECT_EQ(&InstallServices(engine_->Get(), config), &services) << "installing twice";
    if (!renderingFirst) renderer = InstallRendering(engine_->Get(), options);
    ASSERT_NE(renderer, nullptr);

    AdMediation& ads = *AdMediation::Current();
    ads.SetSdkKey("key");
    ads.Initialize();
    Step();
    ads.Load(AdFormat::Rewarded, "reward-unit");
    // The settings give no load latency, so this wait has to outlast the default one.
    StepSeconds(2.5);
    // Taken with the ad loaded but not shown, so the increase comes from showing it.
    const long long before = renderer->Stats().triangles;
    ads.Show(AdFormat::Rewarded, "reward-unit");
    Step(2);
    EXPECT_TRUE(services.BlocksTouches());
    EXPECT_GT(renderer->Stats().triangles, before + 100) << "the full-screen ad is drawn";
  }
  engine_.reset();
  EXPECT_EQ(AdMediation::Current(), nullptr) << "no accessor outlives its engine";
  EXPECT_EQ(Haptics::Current(), nullptr);
}

}  // namespace
}  // namespace engine::services
