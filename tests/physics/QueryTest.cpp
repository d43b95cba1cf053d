// Ray casts and sphere overlaps: which colliders they find, on which layers, and where.

#include <algorithm>

#include "platform/core/ProjectSettings.h"
#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class QueryTest : public PhysicsFixture {
 protected:
  // Layers are looked up by name, so the tests do not depend on the numbers the project gives
  // them.
  int Layer(const char* name) { return ProjectSettings::NameToLayer(name); }
};

TEST_F(QueryTest, RaycastReturnsTheNearestHitOnItsMask) {
  // Unit cubes along +x: their near faces at 1.5, 3.5 and 5.5.
  BoxCollider* enemy = Box(Object("enemy", {2.0f, 0.0f, 0.0f}, Layer("Enemy")), glm::vec3(1.0f));
  BoxCollider* wall = Box(Object("wall", {4.0f, 0.0f, 0.0f}, Layer("Wall")), glm::vec3(1.0f));
  // Farthest along the ray and on the layer default casts leave out, so it is found only when a
  // mask names that layer.
  BoxCollider* hidden =
      Box(Object("hidden", {6.0f, 0.0f, 0.0f}, Physics::kIgnoreRaycastLayer), glm::vec3(1.0f));
  struct Case {
    const char* name;
    unsigned mask;
    float maxDistance;
    Collider* expected;  // nullptr: no hit
    float distance;
  };
  const unsigned wallMask = Physics::LayerMask({"Wall"});
  // In the short case the wall's near face at 3.5 lies beyond the limit of 3, and an empty mask
  // finds nothing even with all three cubes in line.
  const Case cases[] = {
      {"default layers", Physics::DefaultRaycastLayers, Physics::kInfinity, enemy, 1.5f},
      {"walls only", wallMask, Physics::kInfinity, wall, 3.5f},
      {"walls, too short", wallMask, 3.0f, nullptr, 0.0f},
      {"ignore-raycast layer by name", 1u << Physics::kIgnoreRaycastLayer, 100.0f, hidden, 5.5f},
      {"no layer", 0u, 100.0f, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // The direction has length 3, yet the hit distance must be 1.5 and not 0.5: distances are in
    // world units whatever the direction's length.
    const bool found =
        Physics::Raycast({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, c.maxDistance, c.mask, &hit);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider.Get(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // These cubes have no body, so the handle must be empty.
    EXPECT_FALSE(hit.rigidbody);
  }
}

TEST_F(QueryTest, RaycastSkipsTheColliderItStartsInAndReportsTheBody) {
  // The room reaches from -2 to 2 and the ray starts at its centre, so its wall at y = 2 must not
  // count. The first hit is the underside of the ball at 5 - 0.5 = 4.5.
  Box(Object("room", {0.0f, 0.0f, 0.0f}), glm::vec3(4.0f));
  SceneObject* ball = Object("ball", {0.0f, 5.0f, 0.0f});
  Sphere(ball, 0.5f);
  Rigidbody* body = Body(ball);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, Physics::kInfinity,
                               Physics::DefaultRaycastLayers, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_EQ(hit.rigidbody.Get(), body);
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
}

TEST_F(QueryTest, AnObjectMovedByCodeIsSeenAfterASyncOrTheNextStep) {
  SceneObject* wall = Object("wall", {2.0f, 0.0f, 0.0f});
  Box(wall, glm::vec3(1.0f));
  Steps(1);
  // The same ray each time, so only the place the world has for the wall can change the answer:
  // always the wall's x less its half size of 0.5.
  const auto distance = [] {
    RaycastHit hit;
    Physics::Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f, Physics::DefaultRaycastLayers,
                     &hit);
    return hit.distance;
  };
  EXPECT_NEAR(distance(), 1.5f, 1e-4f);
  wall->GetTransform().SetPosition({8.0f, 0.0f, 0.0f});
  EXPECT_NEAR(distance(), 1.5f, 1e-4f);  // the same frame and step: as the world last saw it
  // Brings the move into the world without a step, so the next cast finds the face at 8 - 0.5 =
  // 7.5.
  Physics::SyncTransforms();
  EXPECT_NEAR(distance(), 7.5f, 1e-4f);
  wall->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_NEAR(distance(), 4.5f, 1e-4f);
}

TEST_F(QueryTest, RaycastCanLeaveTriggersOut) {
  BoxCollider* sensor = Box(Object("sensor", {2.0f, 0.0f, 0.0f}), glm::vec3(1.0f));
  sensor->SetIsTrigger(true);
  BoxCollider* wall = Box(Object("wall", {4.0f, 0.0f, 0.0f}), glm::vec3(1.0f));
  RaycastHit hit;
  // Triggers are hit unless the caller says otherwise, so the sensor in front hides the wall.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, Physics::DefaultRaycastLayers, &hit));
  EXPECT_EQ(hit.collider.Get(), sensor);
  // Ignoring triggers does not end the ray at the sensor; it goes on to the wall behind.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, Physics::DefaultRaycastLayers, &hit,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider.Get(), wall);
}

TEST_F(QueryTest, OverlapSphereFindsExactlyTheCollidersInRangeOnItsLayers) {
  const int enemy = Layer("Enemy");
  // Spheres of radius 0.5: their surfaces at (distance - 0.5) from the centre of a query of
  // radius 2.
  struct Placed {
    const char* name;
    glm::vec3 position;
    int layer;
    bool withBody;
    bool expected;
  };
  // The grazing sphere's surface is 2.45 - 0.5 = 1.95 away, just inside the radius of 2, and the
  // one just out is at 2.05. The sphere on the other layer is well in range, so only the mask can
  // leave it out. The static one shows that a body is not needed.
  const Placed placed[] = {
      {"near", {1.4f, 0.0f, 0.0f}, enemy, true, true},
      {"grazing", {0.0f, 2.45f, 0.0f}, enemy, true, true},
      {"static", {0.0f, 0.0f, -1.0f}, enemy, false, true},
      {"just out", {0.0f, -2.55f, 0.0f}, enemy, true, false},
      {"far", {5.0f, 0.0f, 0.0f}, enemy, true, false},
      {"other layer", {1.0f, 0.0f, 1.0f}, Layer("Wall"), true, false},
  };
  // Filled in creation order, because the comparison at the end checks the order as well as the
  // members.
  std::vector<Collider*> expected;
  for (const Placed& p : placed) {
    SceneObject* object = Object(p.name, p.position, p.layer);
    Collider* collider = Sphere(object, 0.5f);
    if (p.withBody) Body(object);
    if (p.expected) expected.push_back(collider);
  }
  Steps(1);
  std::vector<Collider*> found;
  for (const Handle<Collider>& c : Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 2.0f, 1u << enemy)) {
    found.push_back(c.Get());
  }
  EXPECT_EQ(found, expected);  // in the order the colliders were created
}

TEST_F(QueryTest, OverlapSphereReportsEachColliderOfACompoundBodyOnce) {
  // The root has the only body and no collider of its own, so all three limbs belong to one body
  // and must still be reported separately.
  SceneObject* root = Object("ragdoll", {0.0f, 0.0f, 0.0f});
  Body(root);
  std::vector<Collider*> limbs;
  // The limbs are centred at x = 0, 1 and 2 with half size 0.4, so the near faces of the last two
  // are at 0.6 and 1.6. A query of radius 1.2 reaches the first two limbs and not the third.
  for (int i = 0; i < 3; ++i) {
    SceneObject* limb = Object("limb", {static_cast<float>(i), 0.0f, 0.0f});
    limb->GetTransform().SetParent(&root->GetTransform());
    limbs.push_back(Box(limb, glm::vec3(0.8f)));
  }
  Steps(1);
  std::vector<Collider*> found;
  for (const Handle<Collider>& c : Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 1.2f)) {
    found.push_back(c.Get());
  }
  EXPECT_EQ(found, (std::vector<Collider*>{limbs[0], limbs[1]}));
}

}  // namespace
}  // namespace engine::testing
