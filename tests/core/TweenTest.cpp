// Tweens: timing under the time scale, delay, zero length, cancellation and ownership.

#include <gtest/gtest.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Time.h"
#include "platform/core/Tintable.h"
#include "platform/core/TweenManager.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

// Starts tweens on an object, steps a headless engine and checks the values reached, the
// completions run and what is still tweening. A step is a sixtieth of a second, so 30 steps make
// half a second and the expected values follow from step counts. Each TEST_F gets its own engine
// and object, so nothing carries over between tests. The easing curves are checked apart, without
// an engine.
class TweenTest : public ::testing::Test {
 protected:
  TweenManager& Tweens() { return engine.Get().Tweens(); }
  float X() const { return object->GetTransform().Position().x; }

  // Declared before object, because members are initialised in order and CreateObject needs the
  // engine to be there.
  testing::HeadlessEngine engine;
  SceneObject* object = CreateObject("Moved");
};

TEST_F(TweenTest, MovesLinearlyAndCompletesOnceAtTheEnd) {
  int completions = 0;
  Tweens().Move(*object, {6, 0, 0}, 1.0f).SetOnComplete([&] { ++completions; });
  engine.Step(30);
  EXPECT_NEAR(X(), 3.0f, 1e-4f);
  engine.Step(30);
  EXPECT_NEAR(X(), 6.0f, 1e-6f);
  EXPECT_EQ(completions, 1);
  engine.Step(10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tweens().IsTweening(*object));
}

TEST_F(TweenTest, ScaledAndUnscaledClocks) {
  struct Case {
    bool ignoreTimeScale;
    float timeScale;
    int frames;
    float expectedX;
  };
  // At scale 0.5, 60 frames give a scaled tween 0.5 s, so x is 3, and an unscaled one the full
  // second, so 6. At scale 0 the scaled tween stands still, while the unscaled one reaches 3 in 30
  // frames.
  for (const Case& c : {Case{false, 0.5f, 60, 3.0f}, Case{true, 0.5f, 60, 6.0f},
                        Case{false, 0.0f, 60, 0.0f}, Case{true, 0.0f, 30, 3.0f}}) {
    object->GetTransform().SetPosition({0, 0, 0});
    Time::SetTimeScale(c.timeScale);
    Tweens().Move(*object, {6, 0, 0}, 1.0f).SetIgnoreTimeScale(c.ignoreTimeScale);
    engine.Step(c.frames);
    EXPECT_NEAR(X(), c.expectedX, 1e-4f)
        << "ignore " << c.ignoreTimeScale << " scale " << c.timeScale;
    // A case may end with its tween unfinished, as the first does at x = 3; left running, it would
    // move the object during the next case.
    Tweens().CancelAll(*object);
  }
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
  Tweens().Move(*object, {6, 0, 0}, 1.0f).SetDelay(0.55f);
  engine.Step(30);
  EXPECT_EQ(X(), 0.0f);
  object->GetTransform().SetPosition({2, 0, 0});  // moved during the delay
  engine.Step(60);                                // 1.5 s in: 0.95 of the way from 2 to 6
  // Had the start value been read at the call, x would be 0.95 * 6 = 5.7, outside the tolerance.
  EXPECT_NEAR(X(), 5.8f, 0.01f);
}

TEST_F(TweenTest, ZeroLengthAppliesOnTheSpotUnlessDelayed) {
  int completions = 0;
  Tweens().Scale(*object, {0, 0, 0}, 0.0f).SetOnComplete([&] { ++completions; });
  // No step has run yet: the value is in place once the statement ends, while the completion is
  // checked after a step.
  EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(0.0f));
  engine.Step();
  EXPECT_EQ(completions, 1);

  SceneObject* popup = CreateObject("Popup");
  Tweens().Scale(*popup, {0, 0, 0}, 0.0f).SetDelay(1.2f).SetIgnoreTimeScale(true);
  EXPECT_EQ(popup->GetTransform().LocalScale(), glm::vec3(1.0f)) << "a delayed one waits";
  // 71 steps are 1.183 s, just short of the 1.2 s delay; two more make 1.217 s and pass it.
  engine.Step(71);
  EXPECT_EQ(popup->GetTransform().LocalScale(), glm::vec3(1.0f));
  engine.Step(2);
  EXPECT_EQ(popup->GetTransform().LocalScale(), glm::vec3(0.0f));
}

TEST_F(TweenTest, CancelByIdAndByObjectRunsNoCompletion) {
  int completions = 0;
  SceneObject* other = CreateObject("Other");
  const int id = Tweens().Move(*object, {6, 0, 0}, 0.5f).SetOnComplete([&] { ++completions; }).Id();
  Tweens().Scale(*other, {2, 2, 2}, 0.5f).SetOnComplete([&] { ++completions; });
  // The first argument ties this tween to the object, so CancelAll finds it although it changes
  // nothing there.
  Tweens().Value(object, 0.0f, 1.0f, 0.5f, [](float) {}).SetOnComplete([&] { ++completions; });
  engine.Step(10);
  Tweens().Cancel(id);
  EXPECT_FALSE(Tweens().IsTweening(id));
  EXPECT_TRUE(Tweens().IsTweening(*object)) << "the value tween on it still runs";
  Tweens().CancelAll(*object);
  EXPECT_FALSE(Tweens().IsTweening(*object));
  EXPECT_TRUE(Tweens().IsTweening(*other));
  // Long enough for all three to finish, so without the cancelling the count would be 3.
  engine.Step(60);
  EXPECT_EQ(completions, 1);  // only the other object's
}

TEST_F(TweenTest, ATweenDiesWithItsObjectAndAnOwnerlessOneDoesNot) {
  float value = 0.0f;
  int completions = 0;
  Tweens().Move(*object, {6, 0, 0}, 0.5f).SetOnComplete([&] { ++completions; });
  Tweens().Value(nullptr, 0.0f, 10.0f, 0.5f, [&](float v) { value = v; });
  Destroy(object);
  engine.Step(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, CapacityRefusesTheExtraTween) {
  Tweens().SetCapacity(2);
  EXPECT_GT(Tweens().Value(nullptr, 0, 1, 1, [](float) {}).Id(), 0);
  EXPECT_GT(Tweens().Value(nullptr, 0, 1, 1, [](float) {}).Id(), 0);
  // A refused tween still returns something to chain calls on; its id of -1 tells it from a
  // running one, whose id is above 0.
  EXPECT_EQ(Tweens().Value(nullptr, 0, 1, 1, [](float) {}).Id(), -1);
  EXPECT_EQ(Tweens().RunningCount(), 2);
}

class Tint : public Component, public Tintable {
 public:
  explicit Tint(bool subtree) : subtree_(subtree) {}
  glm::vec4 colour{1.0f};
  glm::vec4 TintColour() const override { return colour; }
  void SetTintColour(glm::vec4 c) override { colour = c; }
  bool TintsSubtree() const override { return subtree_; }

 private:
  bool subtree_;
};

// Both tints sit on the same object and differ only in TintsSubtree. Zero length makes each tween
// take effect without a step.
TEST_F(TweenTest, AnAlphaFadeOfAGroupFadesTheGroupAloneAndAColourTweenEveryTint) {
  auto* image = object->AddComponent<Tint>(false);
  auto* group = object->AddComponent<Tint>(true);
  Tweens().Alpha(*object, 0.5f, 0.0f);
  EXPECT_EQ(group->colour.a, 0.5f);
  EXPECT_EQ(image->colour.a, 1.0f) << "faded by the group already; fading it too shows 0.25";
  Tweens().Colour(*object, {0, 0, 0, 1}, 0.0f);
  EXPECT_EQ(image->colour, glm::vec4(0, 0, 0, 1));
}

TEST(EasingTest, CurvesKeepTheirEndsAndShapes) {
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine,
                    Ease::OutBack, Ease::OutBounce, Ease::InOutBounce}) {
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-5f) << static_cast<int>(ease);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-5f) << static_cast<int>(ease);
  }
  // OutQuad is 1 - (1 - t)^2, so halfway in time it is at 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutBounce, 0.5f), 0.5f);
  EXPECT_LT(Evaluate(Ease::InOutBounce, 0.25f), 0.25f);  // it bounces near the start
}

}  // namespace
}  // namespace engine
