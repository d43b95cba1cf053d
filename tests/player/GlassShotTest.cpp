// A pane shattering as the thrown weapon passes through it, on the player's test level from the
// committed throw script, drawn offscreen. With FLINGBLADE_WRITE_DOCS=1 the shot also replaces
// docs/glass-shatter.png.

#include "app/Replay.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/render/ImageFile.h"
#include "platform/slicing/SliceTarget.h"
#include "player/CameraFollow.h"
#include "player/GlassGroup.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {

class GlassShotTest : public PlayerFixture {};

TEST_F(GlassShotTest, TheThrownWeaponShattersAPaneOnItsWay) {
  std::string why;
  engine::Renderer* renderer = OffscreenRenderer(why);
  if (!renderer) GTEST_SKIP() << "no OpenGL ES context here: " << why;

  std::vector<ScriptedPointer> script;
  std::string error;
  ASSERT_TRUE(LoadInputScript(headless.SourcePath("tests/player/data/throw.jsonl"), script, error))
      << error;
  ASSERT_TRUE(Build("player/TestLevel"));
  // Across the weapon's flight, about 4.5 units after it leaves the hand.
  engine::SceneObject* pane = Build("prefabs/breakables/GlassPane");
  pane->GetTransform().SetPosition({2.4f, 2.14f, 0.0f});
  auto* group = pane->GetComponent<GlassGroup>();
  engine::SceneObject* weapon = Find("Weapon");
  headless.Step();
  auto* camera = engine::FindObjectOfType<CameraFollow>();
  ASSERT_TRUE(camera);
  camera->StartFollow();

  Replay player(script);
  long long struck = -1;
  for (long long frame = 0; frame < 150 && (struck < 0 || frame < struck + 9); ++frame) {
    player.ApplyInputs(frame, headless.Get());
    headless.Step();
    if (struck < 0 && !group->pieces[4]) struck = frame;
  }
  ASSERT_GE(struck, 0) << "the weapon never broke the pane";
  // Broken from the struck piece both ways (the weapon's strike sets where the break started to
  // the last piece it entered), and the weapon flew on through the light shards.
  EXPECT_GE(group->posIndex, 3);
  EXPECT_FALSE(group->pieces[3]);
  EXPECT_FALSE(group->pieces[5]);
  EXPECT_GT(weapon->GetTransform().Position().x, 3.0f);
  int shards = 0;
  for (engine::SliceTarget* target : engine::FindObjectsOfType<engine::SliceTarget>()) {
    shards += target->Owner().Layer() == 12 && target->Owner().Parent() != pane ? 1 : 0;
  }
  EXPECT_GE(shards, 6);

  engine::testing::TempDir folder;
  const std::string file = SaveShot(*renderer, folder.Path(), "glass-shatter");
  ASSERT_FALSE(file.empty());
  engine::Image image;
  ASSERT_TRUE(engine::ImageFile::ReadPng(file, image, nullptr));
}

}  // namespace flingblade::testing
