// The player's real weapon flying into an enemy: at 17.5 units a second it cuts the body into
// two halves, each skinned to the bones of its side; at 17.4 it kills without cutting. With an
// OpenGL ES context the cut is also drawn; FLINGBLADE_WRITE_DOCS=1 keeps the picture as
// docs/enemy-sliced.png.

#include <cstdlib>
#include <filesystem>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Rendering.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Window.h"
#include "player/Weapon.h"
#include "tests/enemies/EnemyFixture.h"
#include "tests/support/OffscreenContext.h"
#include "tests/support/TempDir.h"

namespace flingblade::testing {

class SliceStrikeTest : public EnemyFixture {
 protected:
  // The enemy stands at the origin facing left; the blade starts to its left at chest height,
  // flying up and to the right along its own up axis, without gravity so that its speed at
  // the strike is exactly the one given.
  void Throw(float speed) {
    Wall({0, -0.5f, 0}, {30, 1, 3}, 6);
    enemy = BuildEnemy({0, 0, 0}, -90.0f);
    engine::SceneObject* blade = Build("prefabs/player/Weapon", {-1.5f, 0.15f, 0}, 0.0f);
    headless.Step();  // its equipment sets its resting turn; the throw turns it along the flight
    const glm::vec3 along = glm::normalize(glm::vec3(1.0f, 0.7f, 0.0f));
    blade->GetTransform().SetRotation(
        glm::angleAxis(std::atan2(along.y, along.x) - glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    auto* body = blade->GetComponent<engine::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    body->SetVelocity(along * speed);
  }
  int Halves() const {
    int parts = 0;
    for (auto* skin : enemy->Owner().GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
      if (skin->Owner().Name() != "Body") ++parts;
    }
    return parts;
  }
  Enemy* enemy = nullptr;
};

TEST_F(SliceStrikeTest, FastEnoughCutsTheBodyInTwoJustBelowKillsIt) {
  struct Case {
    float speed;
    int halves;
  };
  for (Case c : {Case{17.5f, 2}, Case{17.4f, 0}}) {
    SCOPED_TRACE(::testing::Message() << "at " << c.speed);
    Throw(c.speed);
    for (int frame = 0; frame < 30 && !enemy->isDead; ++frame) headless.Step();
    headless.Step();
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(Halves(), c.halves);
    const auto roots = headless.ActiveScene().Roots();
    for (engine::SceneObject* root : roots) {
      if (root != &referee->Owner()) engine::Destroy(root);
    }
    headless.Step();
  }
}

TEST_F(SliceStrikeTest, TheCutIsDrawnAsTwoHalvesInTheAir) {
  std::string why;
  engine::RenderOptions options;
  options.window.width = 720;
  options.window.height = 720;
  engine::Renderer* renderer = engine::testing::OffscreenRenderer(headless.Get(), options, why);
  if (!renderer) GTEST_SKIP() << "no OpenGL ES context here: " << why;
  engine::SceneObject* view = engine::CreateObject("Camera");
  view->GetTransform().SetPosition({0.3f, 0.9f, -10});
  auto* camera = view->AddComponent<engine::Camera>();
  camera->orthographicSize = 1.5f;
  camera->backgroundColour = {0.55f, 0.75f, 0.9f, 1.0f};
  engine::CreateObject("Sun")->AddComponent<engine::Light>()->GetTransform().SetEulerAngles(
      {50, -30, 0});

  Throw(24.0f);
  for (int frame = 0; frame < 30 && !enemy->isDead; ++frame) headless.Step();
  headless.StepSeconds(0.3);  // the halves part along the cut
  ASSERT_EQ(Halves(), 2);

  engine::testing::TempDir folder;
  const std::string file = (std::filesystem::path(folder.Path()) / "sliced.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(file));
  if (const char* docs = std::getenv("FLINGBLADE_WRITE_DOCS"); docs && std::string(docs) == "1") {
    std::filesystem::copy_file(file, headless.SourcePath("docs/enemy-sliced.png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace flingblade::testing
