// The multiplier needle: the dial's zones and their closed and open ends, the caption written
// only when the zone changes, and the body that turns it until the reward stops it.

#include "ui/Needle.h"

#include "flow/PreferenceKeys.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "tests/ui_game/UIGameFixture.h"

namespace flingblade::testing {
namespace {

// Each zone is 45 degrees wide, centred on a multiple of 45, and the order 5, 4, 3, 2 runs twice
// round the dial. A shared end belongs to the zone below it, as 22.5 gives 5, except at 202.5 and
// 337.5, where the next zone takes it. The 5 zone around 0 thus holds both its ends and the one
// around 180 neither.
TEST(NeedleZones, EveryZoneAndItsEnds) {
  struct Case {
    float degrees;
    int multiplier;
  };
  const Case cases[] = {
      {0.0f, 5},   {22.5f, 5},  {22.6f, 4},  {45.0f, 4},  {67.5f, 4},  {67.6f, 3},  {90.0f, 3},
      {112.5f, 3}, {112.6f, 2}, {135.0f, 2}, {157.5f, 2}, {157.6f, 5}, {180.0f, 5}, {202.4f, 5},
      {202.5f, 4}, {225.0f, 4}, {247.5f, 4}, {247.6f, 3}, {270.0f, 3}, {292.5f, 3}, {292.6f, 2},
      {315.0f, 2}, {337.4f, 2}, {337.5f, 5}, {359.9f, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Needle::MultiplierAt(c.degrees), c.multiplier) << c.degrees << " degrees";
  }
}

class NeedleTest : public UIGameFixture {
 protected:
  // No body is attached here, so the needle has to work without one; tests that set the angle by
  // hand rely on nothing else turning it.
  NeedleTest() {
    engine::SceneObject* canvas = MakeCanvas();
    caption = MakeRect(canvas, "Caption")->AddComponent<engine::ui::Text>();
    object = MakeImage(canvas, "Needle");
    needle = object->AddComponent<Needle>();
    needle->text = engine::Handle<engine::ui::Text>(caption);
  }

  void TurnTo(float degrees) { object->GetTransform().SetEulerAngles({0, 0, degrees}); }

  engine::ui::Text* caption = nullptr;
  engine::SceneObject* object = nullptr;
  Needle* needle = nullptr;
};

TEST_F(NeedleTest, CaptionShowsTheRewardTimesTheZoneAndIsWrittenOnlyOnAChange) {
  engine::PreferenceStore::SetInt(PreferenceKeys::CoinCurrent, 35);
  TurnTo(90);
  headless.Step();
  EXPECT_EQ(needle->multiplier, 3);
  EXPECT_EQ(caption->text, "+105");

  // The marker text would be lost if the caption were written again on a frame without a zone
  // change.
  caption->text = "untouched";
  TurnTo(100);  // still the 3 zone
  headless.Step();
  EXPECT_EQ(caption->text, "untouched");

  // 10 degrees lies in the 5 zone, so the caption becomes 5 * 35 = 175.
  TurnTo(10);
  headless.Step();
  EXPECT_EQ(needle->multiplier, 5);
  EXPECT_EQ(caption->text, "+175");
}

// The needle is never turned, so the first frame must write the caption even at the starting
// angle; a missing reward counts as 0.
TEST_F(NeedleTest, AnUnwrittenRewardShowsPlusZero) {
  headless.Step();
  EXPECT_EQ(needle->multiplier, 5);
  EXPECT_EQ(caption->text, "+0");
}

TEST_F(NeedleTest, TheBodyTurnsItAtItsSpeedUntilStopped) {
  engine::PreferenceStore::SetInt(PreferenceKeys::CoinCurrent, 150);
  auto* body = object->AddComponent<engine::Rigidbody2D>();
  // A kinematic body moves by its velocity alone, so gravity cannot disturb the angle.
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  needle->rigidbody = engine::Handle<engine::Rigidbody2D>(body);
  needle->speed = 90.0f;
  headless.Step();
  EXPECT_EQ(needle->multiplier, 5);
  headless.StepSeconds(1.0);  // about 90 degrees: the 3 zone
  // The tolerance leaves room for the frame already stepped, which at 90 degrees a second adds
  // about 1.5 degrees.
  EXPECT_NEAR(object->GetTransform().EulerAngles().z, 90.0f, 3.0f);
  EXPECT_EQ(needle->multiplier, 3);
  EXPECT_EQ(caption->text, "+450");

  needle->StopNeedle();
  // One frame passes before the angle is sampled, so a last bit of turning is not mistaken for a
  // needle that runs on. Unstopped, it would turn another 90 degrees in the next second.
  headless.Step();
  const float stoppedAt = object->GetTransform().EulerAngles().z;
  headless.StepSeconds(1.0);
  EXPECT_NEAR(object->GetTransform().EulerAngles().z, stoppedAt, 1e-3f);
  EXPECT_EQ(needle->multiplier, 3);
  EXPECT_EQ(caption->text, "+450");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace flingblade::testing
