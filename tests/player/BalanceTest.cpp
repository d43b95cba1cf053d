// The balance curve evaluated as an engine's curves are, the upright torque it shapes, and the
// prefab's ragdoll standing on the floor of the test level.

#include <cmath>

#include "platform/core/CreateFindDestroy.h"
#include "player/AnimationCurve.h"
#include "player/Balance.h"
#include "tests/player/PlayerFixture.h"

namespace flingblade::testing {

TEST(AnimationCurveTest, HermiteSegmentsWithTangentsAndHeldEnds) {
  const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});      // smoothstep
  const AnimationCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});  // a line
  const AnimationCurve steep({{0, 0, 0, 3}, {2, 1, 0, 0}});     // tangents per unit of time
  struct Case {
    const char* name;
    const AnimationCurve& curve;
    float time;
    float value;
  };
  const Case cases[] = {
      {"flat tangents, middle", flat, 0.5f, 0.5f},
      {"flat tangents, quarter", flat, 0.25f, 0.15625f},  // 3t^2 - 2t^3
      {"unit tangents, quarter", straight, 0.25f, 0.25f},
      {"before the first key", flat, -3.0f, 0.0f},
      {"after the last key", flat, 7.0f, 1.0f},
      // Span 2: h10 * span * out = (t^3 - 2t^2 + t) * 2 * 3 at t = 0.5, plus h01 * 1.
      {"a tangent scaled by the span", steep, 1.0f, 0.75f + 0.5f},
      {"on a key", steep, 2.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
  }
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  EXPECT_EQ(AnimationCurve({{0.5f, 2, 0, 0}}).Evaluate(0.0f), 2.0f);
}

TEST(AnimationCurveTest, TemplatesMustListKeysInTimeOrder) {
  engine::FieldReader reader("Player.json");
  AnimationCurve curve;
  const auto good = engine::Json::parse(R"([{"time": 0, "value": 1}, {"time": 1, "value": 2,
                                            "inTangent": 0.5}])");
  EXPECT_TRUE(engine::FieldTraits<AnimationCurve>::Read(good, curve, reader));
  EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 0.5f);
  const auto backwards =
      engine::Json::parse(R"([{"time": 1, "value": 1}, {"time": 0, "value": 2}])");
  EXPECT_FALSE(engine::FieldTraits<AnimationCurve>::Read(backwards, curve, reader));
  EXPECT_NE(reader.Error().find("time order"), std::string::npos) << reader.Error();
}

TEST(BalanceTorqueTest, TorqueByTilt) {
  Balance balance;
  balance.uprightTorque = 1000.0f;
  // A strength that reads the tilt back: 0 upright, 0.5 lying, 1 upside down.
  balance.uprightTorqueFunction = AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
  const float s45 = std::sin(glm::radians(45.0f));
  struct Case {
    const char* name;
    glm::vec3 up;
    glm::vec3 torque;
  };
  const Case cases[] = {
      {"upright", {0, 1, 0}, {0, 0, 0}},
      // Tipped to the right (up along +x): counter-clockwise about +z brings it back, with
      // sin(90/2) times the strength at 0.5.
      {"lying right", {1, 0, 0}, {0, 0, s45 * 0.5f * 1000}},
      {"lying left", {-1, 0, 0}, {0, 0, -s45 * 0.5f * 1000}},
      {"leaning 30 degrees back",
       {-0.5f, std::sqrt(0.75f), 0},
       {0, 0, -std::sin(glm::radians(15.0f)) * (30.0f / 180.0f) * 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 t = balance.TorqueFor(c.up);
    EXPECT_NEAR(t.x, c.torque.x, 1e-2f);
    EXPECT_NEAR(t.y, c.torque.y, 1e-2f);
    EXPECT_NEAR(t.z, c.torque.z, 1e-2f);
  }
  // Upside down: the curve is read at 1, about some axis across the up axis, at full length.
  const glm::vec3 flipped = balance.TorqueFor({0, -1, 0});
  EXPECT_NEAR(glm::length(flipped), 1000.0f, 1e-1f);
  EXPECT_NEAR(flipped.y, 0.0f, 1e-3f);
}

class StandingTest : public PlayerFixture {};

// A slow phone runs several physics steps in one long frame, up to the engine's 8; the fighter
// stands at any frame rate, as at the 60 a second the torque was tuned at.
TEST_F(StandingTest, TheRagdollStandsAndWobblesOnTheFloorAtAnyFrameRate) {
  for (const double framesPerSecond : {60.0, 30.0, 20.0, 10.0}) {
    SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
    ASSERT_TRUE(Build("player/TestLevel"));
    engine::SceneObject* pelvis = Find("Pelvis");
    engine::SceneObject* head = Find("Head");
    ASSERT_TRUE(pelvis && head);
    const glm::vec3 start = pelvis->GetTransform().Position();
    float widest = 0.0f;
    for (int frame = 1; frame <= 5 * framesPerSecond; ++frame) {
      headless.Get().RunFrame(1.0 / framesPerSecond);
      const glm::vec3 p = pelvis->GetTransform().Position();
      const glm::vec3 h = head->GetTransform().Position();
      ASSERT_GT(h.y - p.y, 0.55f) << "fell over at " << frame / framesPerSecond << " s";
      ASSERT_LT(std::abs(p.y - start.y), 0.1f)
          << "sank or jumped at " << frame / framesPerSecond << " s";
      widest = std::max(widest, std::abs(h.x - p.x));
    }
    EXPECT_LT(std::abs(pelvis->GetTransform().Position().x - start.x), 0.5f);
    EXPECT_GT(widest, 0.005f) << "a body that never moves is not a ragdoll";
    engine::Destroy(Find("PlayerTestLevel"));
    headless.Step();
  }
}

}  // namespace flingblade::testing
