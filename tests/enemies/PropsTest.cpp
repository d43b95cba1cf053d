// The small props: the shrinking prop's removal against its shrink, the 2D mover's straight
// line in normal and slow time, and the random clip swap.

#include <memory>

#include "enemies/AutoDisappear.h"
#include "enemies/MovingObject.h"
#include "enemies/RandomAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Handle.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/enemies/HazardFixture.h"

namespace flingblade::testing {

class PropsTest : public HazardFixture {};

TEST_F(PropsTest, AutoDisappearIsRemovedAtItsDelayWhateverTheShrinkHasReached) {
  // The shrink runs from 6 s to 8 s after start; the object goes at delay.
  struct Case {
    float delay;
    double lookAt;    // seconds after start, while the object still exists
    float scaleThen;  // its scale at that moment
  };
  const Case cases[] = {
      {5.0f, 4.9, 1.0f},   // removed before the shrink begins
      {7.0f, 6.9, 0.55f},  // removed halfway through the shrink
      {10.0f, 9.9, 0.0f},  // shrunk to nothing, kept two more seconds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    engine::SceneObject* prop = engine::CreateObject("Prop");
    prop->AddComponent<AutoDisappear>()->delay = c.delay;
    engine::Handle<engine::SceneObject> handle(prop);
    headless.Step();  // the frame it starts in
    Seconds(c.lookAt);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(prop->GetTransform().LocalScale().x, c.scaleThen, 0.02f);
    Seconds(0.2);
    EXPECT_FALSE(handle);
  }
}

TEST_F(PropsTest, TheMoverGoesAwayFromPos2AtItsSpeedAlsoInSlowMotion) {
  engine::SceneObject* mover = engine::CreateObject("Mover");
  auto* body = mover->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  mover->AddComponent<engine::BoxCollider2D>();
  auto* move = mover->AddComponent<MovingObject>();
  move->pos1 = {2.0f, 1.0f};
  move->pos2 = {5.0f, 5.0f};  // the line runs from (5, 5) through (2, 1): direction (-0.6, -0.8)
  move->force = 2.0f;
  move->isMove = true;
  headless.Step();
  EXPECT_NEAR(move->direction.x, -0.6f, 1e-6f);
  EXPECT_NEAR(move->direction.y, -0.8f, 1e-6f);
  const glm::vec2 start(mover->GetTransform().Position());

  Seconds(1.0);
  glm::vec2 travelled = glm::vec2(mover->GetTransform().Position()) - start;
  EXPECT_NEAR(glm::length(travelled), 2.0f, 0.1f);
  EXPECT_NEAR(glm::dot(glm::normalize(travelled), move->direction), 1.0f, 1e-4f);

  // In slow motion the physics steps less often than frames come; the mover still covers its
  // speed times the game time, not less.
  SlowMotion(0.05f);
  headless.Step(2);  // the body catches up with the last full-speed move
  const glm::vec2 before(mover->GetTransform().Position());
  Seconds(2.0);  // 0.1 s of game time
  EXPECT_NEAR(glm::length(glm::vec2(mover->GetTransform().Position()) - before), 0.2f, 0.02f);
  EXPECT_EQ(mover->GetTransform().Position().z, 0.0f);
}

TEST_F(PropsTest, RandomAnimationReplacesTheThirdClipOnlyWhenThereIsOne) {
  auto clip = [](const char* name) {
    auto c = std::make_shared<engine::AnimationClip>(name, 1.0, true);
    engine::Resources::Add<engine::AnimationClip>(std::string("test/") + name, c);
    return c;
  };
  const auto idle = clip("Idle");
  clip("Walk");
  const auto dance = clip("Dance");
  const auto swing = clip("Swing");
  auto controllerWith = [](int states) {
    nlohmann::json layer = {{"name", "Base"}, {"defaultState", "Idle"}};
    const char* names[] = {"Idle", "Walk", "Dance"};
    for (int i = 0; i < states; ++i) {
      layer["states"].push_back({{"name", names[i]}, {"clip", std::string("test/") + names[i]}});
    }
    std::string error;
    const nlohmann::json root = {{"layers", nlohmann::json::array({layer})}};
    auto controller = engine::AnimatorController::FromJson(root, "Test", "test", &error);
    EXPECT_TRUE(controller) << error;
    return controller;
  };
  struct Case {
    const char* name;
    int states;
    bool replaced;
  };
  for (const Case c : {Case{"three clips", 3, true}, Case{"two clips", 2, false}}) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* prop = engine::CreateObject("Prop");
    auto* animator = prop->AddComponent<engine::Animator>();
    const auto controller = controllerWith(c.states);
    animator->SetController(controller);
    prop->AddComponent<RandomAnimation>()->animationClips = {swing};
    headless.Step();
    const auto clips = animator->Controller()->AnimationClips();
    if (c.replaced) {
      ASSERT_EQ(clips.size(), 3u);
      EXPECT_EQ(clips[0], idle);
      EXPECT_EQ(clips[2], swing) << "a single choice is always the one used";
      EXPECT_NE(clips[2], dance);
    } else {
      EXPECT_EQ(animator->Controller(), controller);
    }
  }
}

TEST_F(PropsTest, ThePropPrefabsDoWhatTheyAreFor) {
  engine::SceneObject* flag = Build("prefabs/hazards/Flag", {0, 0, 0}, 0.0f);
  engine::SceneObject* mover = Build("prefabs/hazards/Mover", {0, 0, 0}, 0.0f);
  engine::SceneObject* crate = Build("prefabs/hazards/FadingCrate", {0, 30, 0}, 0.0f);
  ASSERT_TRUE(flag && mover && crate);
  const engine::Handle<engine::SceneObject> fading(crate);
  headless.Step();
  const auto clips = flag->GetComponent<engine::Animator>()->Controller()->AnimationClips();
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_NE(clips[2]->Name(), "FlagFlutter") << "the flutter is one of its variants";
  EXPECT_EQ(flag->GetComponent<engine::Animator>()->GetCurrentStateName(), "Flutter");
  Seconds(1.0);
  EXPECT_NEAR(mover->GetTransform().Position().x, -1.5f, 0.1f) << "away from pos2";
  Seconds(8.5);
  EXPECT_FALSE(fading);
}

}  // namespace flingblade::testing
