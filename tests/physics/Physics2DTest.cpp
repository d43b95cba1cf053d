// 2D bodies and boxes on Box2D: turning, falling, pushing, contact beginnings and ignored pairs.

#include <cmath>
#include <functional>
#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/CollisionListener2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Counts the beginnings reported to its object and keeps details of the latest. Both callbacks
// write the same other handle, so it names whichever collider came last, touched or triggered.
class BeginLog : public Component, public CollisionListener2D {
 public:
  int collisions = 0;
  int triggers = 0;
  glm::vec2 normal{0.0f};
  Handle<Collider2D> other;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++collisions;
    other = c.collider;
    // A report without contacts leaves the previous normal in place.
    if (!c.contacts.empty()) normal = c.contacts[0].normal;
  }
  void OnTriggerEnter2D(Collider2D& o) override {
    ++triggers;
    other = Handle<Collider2D>(&o);
  }
};

class Physics2DTest : public PhysicsFixture {
 protected:
  BoxCollider2D* Box2D(SceneObject* object, glm::vec2 size) {
    auto* box = object->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
  }
  // Gravity is off unless a scale is passed, so a body moves only by what the test does to it.
  Rigidbody2D* Body2D(SceneObject* object, RigidbodyType2D type, float gravityScale = 0.0f) {
    auto* body = object->AddComponent<Rigidbody2D>();
    body->SetBodyType(type);
    body->SetGravityScale(gravityScale);
    return body;
  }
};

TEST_F(Physics2DTest, AngularVelocityInDegreesTurnsTheObjectAboutZ) {
  // The result screen's needle: a body turned at a set speed, read back as an Euler angle.
  for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    SCOPED_TRACE(static_cast<int>(type));
    SceneObject* needle = Object("needle", {0.0f, 0.0f, 5.0f});
    Rigidbody2D* body = Body2D(needle, type);
    // Without drag the dynamic body keeps its set speed and must match the kinematic one: 60 steps
    // of 1/60 s at 90 degrees per second make 90 degrees.
    body->SetAngularDrag(0.0f);
    body->SetAngularVelocity(90.0f);
    Steps(60);
    EXPECT_NEAR(needle->GetTransform().EulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(body->Rotation(), 90.0f, 0.01f);
    // A 2D body has no depth, so writing its pose back must leave the object's z alone.
    EXPECT_FLOAT_EQ(needle->GetTransform().Position().z, 5.0f);
    // Had the speed stayed, the ten steps below would add another 15 degrees.
    body->SetAngularVelocity(0.0f);
    Steps(10);
    EXPECT_NEAR(needle->GetTransform().EulerAngles().z, 90.0f, 0.01f);
    Destroy(needle);
    Steps(1);
  }
}

TEST_F(Physics2DTest, DynamicBoxFallsHalfGTSquared) {
  SceneObject* crate = Object("crate", {0.0f, 50.0f, 0.0f});
  Box2D(crate, glm::vec2(1.0f));
  Body2D(crate, RigidbodyType2D::Dynamic, 1.0f);
  Steps(60);
  const float t = 1.0f;
  // The exact fall is 4.905. An integrator that updates speed before position falls g * dt * t / 2
  // = 0.082 further over 60 steps, which is what the tolerance allows, plus a little rounding.
  EXPECT_NEAR(50.0f - crate->GetTransform().Position().y, 0.5f * 9.81f * t * t,
              0.5f * 9.81f * kStep * t + 1e-3f);
}

TEST_F(Physics2DTest, RotationalInertiaSetsTheTurnOfATorqueImpulse) {
  SceneObject* wheel = Object("wheel", {0.0f, 0.0f, 0.0f});
  Box2D(wheel, {2.0f, 0.2f});
  Rigidbody2D* body = Body2D(wheel, RigidbodyType2D::Dynamic);
  body->SetAngularDrag(0.0f);
  // Set after the box is added, so the expected turn follows from this value and not from the
  // box's shape.
  body->SetInertia(0.05f);
  EXPECT_NEAR(body->Inertia(), 0.05f, 1e-6f);
  body->AddTorque(0.1f, ForceMode2D::Impulse);  // 0.1 / 0.05 = 2 rad/s
  // Read without a step in between: the impulse acts at once. The speed comes back in degrees per
  // second, about 114.6 for 2 rad/s.
  EXPECT_NEAR(body->AngularVelocity(), glm::degrees(2.0f), 1e-3f);
}

TEST_F(Physics2DTest, KinematicMovePushesADynamicBox) {
  SceneObject* mover = Object("mover", {0.0f, 0.0f, 0.0f});
  Box2D(mover, glm::vec2(1.0f));
  Rigidbody2D* moverBody = Body2D(mover, RigidbodyType2D::Kinematic);
  SceneObject* crate = Object("crate", {2.0f, 0.0f, 0.0f});
  Box2D(crate, glm::vec2(1.0f));
  Body2D(crate, RigidbodyType2D::Dynamic);
  for (int i = 0; i < 120; ++i) {
    // Each target is one step's travel, 2/60, from where the body is now, so every move needs its
    // own step before the next is worked out. After 120 of them the mover is at x = 4.
    moverBody->MovePosition(moverBody->Position() + glm::vec2(2.0f * kStep, 0.0f));
    Steps(1);
  }
  const float moverX = mover->GetTransform().Position().x;
  EXPECT_NEAR(moverX, 4.0f, 1e-3f);
  // Two unit boxes touch with their centres 1 apart. The gap of 1 closes after 0.5 s, and from
  // then on the crate has to be driven ahead; 0.05 allows for slight overlap.
  EXPECT_GE(crate->GetTransform().Position().x, moverX + 1.0f - 0.05f);
  EXPECT_NEAR(glm::length(moverBody->Velocity()), 0.0f, 1e-6f);  // a move leaves no speed behind
}

TEST_F(Physics2DTest, ContactBeginsOnceOnBothSidesWithNormalsTowardsTheReceiver) {
  SceneObject* ground = Object("ground", {0.0f, -0.5f, 0.0f});
  Box2D(ground, {10.0f, 1.0f});
  auto* groundLog = ground->AddComponent<BeginLog>();
  SceneObject* sensor = Object("sensor", {0.0f, 2.0f, 0.0f});
  // The sensor spans y 1.75 to 2.25 and the crate's underside starts at 2.5, so the overlap begins
  // during the fall and not at creation.
  Box2D(sensor, {3.0f, 0.5f})->SetIsTrigger(true);
  auto* sensorLog = sensor->AddComponent<BeginLog>();
  SceneObject* crate = Object("crate", {0.0f, 3.0f, 0.0f});
  Box2D(crate, glm::vec2(1.0f));
  Body2D(crate, RigidbodyType2D::Dynamic, 1.0f);
  auto* crateLog = crate->AddComponent<BeginLog>();

  Steps(120);
  // The crate lands well before the 2 s are over and then lies on the ground, so a count of 1 also
  // shows that lasting contact is not reported as a new beginning.
  EXPECT_EQ(crateLog->collisions, 1);
  EXPECT_EQ(groundLog->collisions, 1);
  // Each side gets the normal pointing from the other collider to itself: up for the crate, down
  // for the ground.
  EXPECT_NEAR(crateLog->normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(groundLog->normal.y, -1.0f, 1e-4f);
  EXPECT_EQ(sensorLog->triggers, 1);
  EXPECT_EQ(crateLog->triggers, 1);
  // Only the sensor's handle is compared. The crate's was overwritten by the ground when it
  // landed.
  EXPECT_EQ(sensorLog->other.Get(), crate->GetComponent<Collider2D>());
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(Physics2DTest, IgnoredPairsPassThroughEachOther) {
  SceneObject* ground = Object("ground", {0.0f, -0.5f, 0.0f});
  BoxCollider2D* floor = Box2D(ground, {10.0f, 1.0f});
  SceneObject* ghost = Object("ghost", {0.0f, 1.0f, 0.0f});
  BoxCollider2D* ghostBox = Box2D(ghost, glm::vec2(1.0f));
  Body2D(ghost, RigidbodyType2D::Dynamic, 1.0f);
  auto* log = ghost->AddComponent<BeginLog>();
  SceneObject* crate = Object("crate", {3.0f, 1.0f, 0.0f});
  Box2D(crate, glm::vec2(1.0f));
  Body2D(crate, RigidbodyType2D::Dynamic, 1.0f);

  // Set before the first step, while the ghost's underside is still 0.5 above the floor, so no
  // contact has begun yet.
  Physics2D::IgnoreCollision(*floor, *ghostBox);
  // Asked with the arguments swapped, since the pair has no order.
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(*ghostBox, *floor));
  Steps(60);
  // One second of free fall takes the ghost from 1 to about -3.9, while a floor that held it would
  // keep it at 0.5.
  EXPECT_LT(ghost->GetTransform().Position().y, -2.0f);
  EXPECT_EQ(log->collisions, 0);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);  // others still land
}

TEST_F(Physics2DTest, RaycastFindsTheNearestBoxOnItsMask) {
  // Unit boxes along +y: near faces at 1.5 (layer 9), 3.5 (layer 6, on a body), 5.5 (a trigger).
  Box2D(Object("enemy", {0.0f, 2.0f, 0.0f}, 9), glm::vec2(1.0f));
  SceneObject* wall = Object("wall", {0.0f, 4.0f, 0.0f}, 6);
  BoxCollider2D* wallBox = Box2D(wall, glm::vec2(1.0f));
  Rigidbody2D* wallBody = Body2D(wall, RigidbodyType2D::Kinematic);
  BoxCollider2D* sensor = Box2D(Object("sensor", {0.0f, 6.0f, 0.0f}, 6), glm::vec2(1.0f));
  sensor->SetIsTrigger(true);
  struct Case {
    const char* name;
    glm::vec2 origin;
    unsigned mask;
    float distance;
    bool hitTriggers;
    float expected;  // distance of the hit, or -1 for none
  };
  // The wall spans y 3.5 to 4.5, so a ray from y = 4 starts inside it and skips it. The next face
  // on layer 6 is the sensor's at 5.5, which is 1.5 away; with triggers left out nothing remains.
  const Case cases[] = {
      {"any layer", {0.0f, 0.0f}, Physics2D::kAllLayers, 100.0f, true, 1.5f},
      {"walls only", {0.0f, 0.0f}, 1u << 6, 100.0f, true, 3.5f},
      {"walls, too short", {0.0f, 0.0f}, 1u << 6, 3.0f, true, -1.0f},
      {"from inside the wall", {0.0f, 4.0f}, 1u << 6, 100.0f, true, 1.5f},
      {"from inside, no triggers", {0.0f, 4.0f}, 1u << 6, 100.0f, false, -1.0f},
  };
  // No step has run since the boxes were made, so the casts must already see them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit2D hit;
    // The direction has length 2 on purpose: distances are still in world units, so the first case
    // gives 1.5 and not 0.75.
    const bool found =
        Physics2D::Raycast(c.origin, {0.0f, 2.0f}, c.distance, c.mask, &hit, c.hitTriggers);
    ASSERT_EQ(found, c.expected >= 0.0f);
    if (!found) continue;
    EXPECT_NEAR(hit.distance, c.expected, 1e-4f);
    EXPECT_NEAR(hit.point.y, c.origin.y + c.expected, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
  }
  // The mask passes over the enemy in front, and the wall is nearer than the sensor on the same
  // layer. The hit has to name both the collider and the body it belongs to.
  RaycastHit2D hit;
  ASSERT_TRUE(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 100.0f, 1u << 6, &hit));
  EXPECT_EQ(hit.collider.Get(), wallBox);
  EXPECT_EQ(hit.rigidbody.Get(), wallBody);
}

TEST_F(Physics2DTest, APlacementSetByCodeReachesTheWorldAtTheNextStep) {
  // A unit box two above its holder, as a static collider and on a kinematic body; the world
  // sees it where its transform now puts it, whichever transform was set.
  struct Case {
    const char* name;
    std::function<void(Transform& holder, Transform& box)> place;
    // Where the box's centre should be after the change, with halfHeight its half size along y by
    // then.
    glm::vec2 centre;
    float halfHeight;
  };
  // The box starts at (0, 2) relative to its holder. Moving the holder by (-2, 1) gives (-2, 3), a
  // quarter turn carries it to (-2, 0), and doubling y puts it at (0, 4) with its half height
  // doubled to 1.
  const Case cases[] = {
      {"the box moved",
       [](Transform&, Transform& box) {
         box.SetPosition({3, 2, 0});
       },
       {3, 2},
       0.5f},
      {"its holder moved",
       [](Transform& holder, Transform&) {
         holder.SetPosition({-2, 1, 0});
       },
       {-2, 3},
       0.5f},
      {"its holder turned",
       [](Transform& holder, Transform&) {
         holder.SetEulerAngles({0, 0, 90});
       },
       {-2, 0},
       0.5f},
      {"its holder scaled",
       [](Transform& holder, Transform&) {
         holder.SetLocalScale({1, 2, 1});
       },
       {0, 4},
       1.0f},
  };
  for (bool onBody : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (onBody ? ", on a body" : ", static"));
      SceneObject* holder = Object("holder", {0, 0, 0});
      SceneObject* box = Object("box", {0, 2, 0});
      // The holder is at the origin with no turn or scale, so the box's local and world positions
      // are the same here.
      box->GetTransform().SetParent(&holder->GetTransform());
      Box2D(box, glm::vec2(1.0f));
      if (onBody) Body2D(box, RigidbodyType2D::Kinematic);
      // Lets the world take in the starting placement first, so that the change below is a real
      // move and not part of the creation.
      Steps(2);
      c.place(holder->GetTransform(), box->GetTransform());
      Steps(1);
      RaycastHit2D hit;
      // The ray starts 5 below the expected centre and runs up. In the scaled case it meets the
      // box at 4 - 1 = 3, where a stale box would answer 1.5; in the other cases a stale box is
      // off the ray's line.
      const bool found =
          Physics2D::Raycast(c.centre - glm::vec2(0, 5), {0, 1}, 10, Physics2D::kAllLayers, &hit);
      EXPECT_TRUE(found);
      if (found) {
        EXPECT_NEAR(hit.point.y, c.centre.y - c.halfHeight, 1e-3f);
      }
      Destroy(holder);
      Steps(1);
    }
  }
}

TEST_F(Physics2DTest, BoundsFollowScaleAndTurn) {
  SceneObject* plank = Object("plank", {3.0f, 4.0f, 1.0f});
  plank->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
  plank->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
  BoxCollider2D* box = Box2D(plank, {2.0f, 1.0f});
  // Size 2 x 1 scaled by (2, 1) is 4 x 1, and the quarter turn makes it 1 wide and 4 tall, hence
  // extents 0.5 and 2. No step runs first, so the bounds must come from the current transform.
  const Bounds bounds = box->GetBounds();
  EXPECT_NEAR(bounds.center.x, 3.0f, 1e-4f);
  EXPECT_NEAR(bounds.center.y, 4.0f, 1e-4f);
  EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(bounds.extents.y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
