// The collider overlay: every collider drawn where it is, in the colour of its kind.

#include <algorithm>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using DebugDrawTest = PhysicsFixture;

int CountColoured(const std::vector<DebugSegment>& segments, glm::vec4 colour) {
  return static_cast<int>(std::count_if(segments.begin(), segments.end(),
                                        [&](const DebugSegment& s) { return s.colour == colour; }));
}

TEST_F(DebugDrawTest, EachKindOfColliderIsOutlinedInItsColourWhereItIs) {
  Box(Object("wall", {10.0f, 0.0f, 0.0f}), glm::vec3(2.0f));
  Box(Object("sensor", {-10.0f, 0.0f, 0.0f}), glm::vec3(1.0f))->SetIsTrigger(true);
  SceneObject* crate = Object("crate", {0.0f, 5.0f, 0.0f});
  Box(crate, glm::vec3(1.0f));
  Body(crate);
  SceneObject* plank = Object("plank", {0.0f, 0.0f, 3.0f});
  plank->AddComponent<BoxCollider2D>()->SetSize({4.0f, 1.0f});

  const std::vector<DebugSegment> segments = PhysicsDebugDraw::CollectSegments();
  // A box is twelve edges; a 2D box four.
  EXPECT_EQ(CountColoured(segments, PhysicsDebugDraw::kTrigger), 12);
  EXPECT_EQ(CountColoured(segments, PhysicsDebugDraw::kAwake), 12);
  EXPECT_EQ(CountColoured(segments, PhysicsDebugDraw::kStatic), 12 + 4);
  for (const DebugSegment& s : segments) {
    if (s.colour == PhysicsDebugDraw::kTrigger) {
      EXPECT_NEAR(std::abs(s.from.x + 10.0f), 0.5f, 1e-4f);  // the sensor's faces at -10 +- 0.5
    }
    if (s.colour == PhysicsDebugDraw::kStatic && s.from.z == 3.0f) {
      EXPECT_NEAR(std::abs(s.from.x), 2.0f, 1e-4f);  // the plank's corners at x = +-2
    }
  }
}

}  // namespace
}  // namespace engine::testing
