#pragma once
// The real scenes played headless in-process from the splash into level 1, with the trace they
// leave; the player closes each full-screen ad as soon as it may be closed.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "flow/GlobalController.h"
#include "flow/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Trace.h"
#include "platform/render/Rendering.h"
#include "platform/services/AdLayout.h"
#include "platform/services/ServicesSystem.h"
#include "tests/support/Taps.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {

class GameScenesFixture : public ::testing::Test {
 protected:
  GameScenesFixture() {
    engine::Log::SetConsoleEnabled(false);
    GlobalController::ResetState();
    options.headless = true;
    options.dataDir = data.Path();
    options.size = {540, 960};
    Launch().dataDir = data.Path();
    Launch().headless = true;
    engine::PreferenceStore::Open(data.Path());
    engine::Trace::SetListener([this](const nlohmann::json& line) { trace.push_back(line); });
    engine::EngineConfig config;
    config.assetsDir = std::string(FLINGBLADE_SOURCE_DIR) + "/assets";
    config.seed = 3;
    game = std::make_unique<engine::Engine>(config);
    RegisterGameTypes();
    InstallSystems(*game, options);
    engine::RenderOptions render;
    render.headless = true;
    render.window.width = options.size.x;
    render.window.height = options.size.y;
    renderer = engine::InstallRendering(*game, render);
    EXPECT_TRUE(game->Scenes().LoadSceneNow("Splash"));
    Frames(420);  // past the 6 s loading bar and into level 1
  }
  ~GameScenesFixture() override {
    game.reset();
    engine::Trace::SetListener(nullptr);
    engine::PreferenceStore::Close();
    GlobalController::ResetState();
    Launch() = LaunchOptions{};
  }

  // The player closes each full-screen ad as soon as it may be closed: they never close alone.
  void Frames(int count) {
    auto* services = game->FindSystem<engine::services::ServicesSystem>();
    for (int i = 0; i < count; ++i) {
      if (services && services->BlocksTouches()) {
        engine::testing::QueueTapAt(
            engine::services::AdLayout::CloseButton(engine::Input::ScreenSize()).Centre());
      }
      game->RunFrame(game->HeadlessFrameStep());
    }
  }

  engine::testing::TempDir data;
  Options options;
  std::vector<nlohmann::json> trace;
  std::unique_ptr<engine::Engine> game;
  engine::Renderer* renderer = nullptr;
};

}  // namespace flingblade::testing
