// The sound root across real scene loads: a scene that brings its own copy of the sound root
// leaves the running one, and its sounds, in place.

#include <filesystem>
#include <fstream>

#include "audio/SoundController.h"
#include "tests/audio_game/SoundFixture.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {
namespace {

// An assets folder with one scene that carries the sound root's prefab, built before the engine
// that reads it.
struct StageAssets {
  StageAssets() {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(folder.Path()) / "scenes");
    fs::create_directories(fs::path(folder.Path()) / "prefabs");
    fs::copy_file(
        engine::testing::HeadlessEngine::SourcePath("assets/prefabs/SoundController.json"),
        fs::path(folder.Path()) / "prefabs" / "SoundController.json");
    std::ofstream(fs::path(folder.Path()) / "scenes" / "Stage.json")
        << R"({"objects": [{"name": "Sound", "prefab": "prefabs/SoundController"}]})";
  }
  engine::testing::TempDir folder;
};

class SoundRootSceneTest : public StageAssets, public SoundFixture {
 protected:
  SoundRootSceneTest() : SoundFixture(folder.Path()) {}
};

TEST_F(SoundRootSceneTest, ReloadingASceneWithItsOwnCopyKeepsTheRunningRootAndItsSounds) {
  auto& scenes = engine.Get().Scenes();
  ASSERT_TRUE(scenes.LoadSceneNow("Stage"));
  engine.Step();
  SoundController* running = SoundController::Instance();
  ASSERT_TRUE(running);
  engine::Handle<SoundController> handle(running);
  engine::AudioSource* effect = running->PlaySingle(Tone("effect", 5), 1, false, 1);
  ASSERT_TRUE(effect);

  for (int reload = 0; reload < 2; ++reload) {
    ASSERT_TRUE(scenes.LoadSceneNow("Stage"));
    engine.Step();
  }
  EXPECT_TRUE(handle) << "the running root survived both loads";
  EXPECT_EQ(SoundController::Instance(), running);
  EXPECT_EQ(engine::FindObjectsOfType<SoundController>().size(), 1u);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace flingblade::testing
