// The interface prefab drawn for real on OpenGL ES (Mesa offscreen): the cover hides everything,
// the home and in-game screens show their display over the level, and the won result screen is
// white with its dial. The shots are kept in the build folder (ui_game_shots/) to look at.

#include <filesystem>

#include "flow/GameState.h"
#include "flow/PreferenceKeys.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Rendering.h"
#include "platform/render/Window.h"
#include "tests/ui_game/GameScreensFixture.h"

namespace flingblade::testing {
namespace {

class GameScreensShotTest : public GameScreensFixture {
 protected:
  bool Start() {
    engine::WindowOptions probe;
    probe.width = probe.height = 8;
    probe.offscreen = true;
    std::string why;
    if (!engine::Window::Create(probe, &why)) return false;
    engine::RenderOptions options;
    options.headless = true;
    renderer = engine::InstallRendering(headless.Get(), options);
    engine::Input::SetScreenSize({1080, 1920});
    return renderer != nullptr;
  }

  engine::Image Shot(const std::string& name) {
    headless.Step();
    const std::filesystem::path folder =
        std::filesystem::path(FLINGBLADE_BINARY_DIR) / "ui_game_shots";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / (name + ".png")).string();
    engine::Image shot;
    EXPECT_TRUE(renderer->SaveScreenshot(file)) << file;
    EXPECT_TRUE(engine::ImageFile::ReadPng(file, shot, nullptr)) << file;
    return shot;
  }

  engine::Renderer* renderer = nullptr;
};

TEST_F(GameScreensShotTest, TheScreensAsThePlayerSeesThem) {
  if (!Start()) GTEST_SKIP() << "no OpenGL ES context here";
  engine::PreferenceStore::SetInt(PreferenceKeys::CoinCurrent, 35);
  GameState::Edit().CurrentLevelIndex = 2;
  ASSERT_TRUE(Build());
  const engine::Image covered = Shot("cover");
  ASSERT_GT(covered.width, 0);
  auto px = [](const engine::Image& shot, float x, float y) {
    // Canvas units (1080 x 1920, y up) to the shot's pixels.
    return glm::ivec4(shot.Pixel(int(x * shot.width / 1080), int(y * shot.height / 1920)));
  };
  EXPECT_LT(px(covered, 100, 100).r, 60) << "the dark cover";

  GameState::Edit().CurrentStage = StageScreen::InGame;
  ui->SwitchStageUI(true);
  ui->ShowInGameUI(2);
  headless.Step(30);
  Shot("start");
  Tap(ui->startUI->Owner());
  headless.Step(20);
  Shot("ingame");

  ui->ShowSetting();
  headless.Step(20);
  Shot("settings");
  ui->SettingOff();
  headless.Step(20);

  ui->ShowGameEnd(true);
  headless.Step(200);
  const engine::Image won = Shot("won");
  const glm::ivec4 corner = px(won, 60, 60);
  EXPECT_GT(corner.r + corner.g + corner.b, 700) << "a white result screen";

  engine::Destroy(root);
  headless.Step();
  ASSERT_TRUE(Build());
  ui->SwitchStageUI(true);
  headless.Step(30);
  Tap(ui->startUI->Owner());
  ui->ShowGameEnd(false);
  headless.Step(20);
  Shot("lost");
  ui->ShowRateUs(nullptr, nullptr);
  headless.Step(20);
  Shot("rateus");
}

}  // namespace
}  // namespace flingblade::testing
