// Contact and trigger callbacks: how often they come, to whom, and what they carry.

#include <functional>

#include "platform/core/ProjectSettings.h"
#include "platform/physics/CapsuleCollider.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class ContactTest : public PhysicsFixture {
 protected:
  // Two layers the collision matrix keeps apart: a hand passes through the player.
  void SetUp() override {
    hand_ = ProjectSettings::NameToLayer("PlayerHand");
    player_ = ProjectSettings::NameToLayer("Player");
    ASSERT_GE(hand_, 0);
    ASSERT_GE(player_, 0);
  }
  SceneObject* Floor(int layer) {
    SceneObject* floor = Object("floor", {0.0f, -0.5f, 0.0f}, layer);
    Box(floor, {10.0f, 1.0f, 10.0f});
    return floor;
  }

  int hand_ = -1;
  int player_ = -1;
};

TEST_F(ContactTest, TriggerReportsEnterOnceAndExitOnceToBothSides) {
  SceneObject* gate = Object("gate", {0.0f, 0.0f, 0.0f});
  Box(gate, glm::vec3(2.0f))->SetIsTrigger(true);
  auto* gateLog = gate->AddComponent<ContactLog>();

  SceneObject* ball = Object("ball", {-5.0f, 0.0f, 0.0f});
  Sphere(ball, 0.5f);
  Body(ball)->SetVelocity({5.0f, 0.0f, 0.0f});
  auto* ballLog = ball->AddComponent<ContactLog>();

  Steps(120);  // from x = -5 to x = +5: through the gate and out
  for (ContactLog* log : {gateLog, ballLog}) {
    EXPECT_EQ(log->Count("trigger enter"), 1);
    EXPECT_EQ(log->Count("trigger exit"), 1);
    EXPECT_GT(log->Count("trigger stay"), 0);
    EXPECT_EQ(log->Count("collision enter"), 0);
    ASSERT_FALSE(log->entries.empty());
    EXPECT_EQ(log->entries.front().what, "trigger enter");
    EXPECT_EQ(log->entries.back().what, "trigger exit");
  }
  EXPECT_EQ(gateLog->entries.front().other.Get(), ball->GetComponent<Collider>());
  // The ball is inside while |x| < 1.5: about 0.6 s of the 2 s.
  EXPECT_NEAR(gateLog->Count("trigger stay"), 36, 2);
  // The trigger does not push: the ball kept its speed.
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().x, 5.0f, 1e-5f);
}

TEST_F(ContactTest, LandingReportsContactsWithNormalsTowardsTheReceiver) {
  SceneObject* floor = Object("floor", {0.0f, -0.5f, 0.0f});
  Box(floor, {10.0f, 1.0f, 10.0f});
  auto* floorLog = floor->AddComponent<ContactLog>();
  SceneObject* crate = Object("crate", {0.0f, 1.0f, 0.0f});
  Box(crate, glm::vec3(1.0f));
  Body(crate, 1.0f, true);
  auto* crateLog = crate->AddComponent<ContactLog>();

  Steps(60);
  EXPECT_EQ(crateLog->Count("collision enter"), 1);
  EXPECT_EQ(crateLog->Count("collision exit"), 0);
  EXPECT_EQ(floorLog->Count("collision enter"), 1);
  const ContactLog::Entry& landing = crateLog->entries.front();
  EXPECT_EQ(landing.other.Get(), floor->GetComponent<Collider>());
  EXPECT_NEAR(landing.normal.y, 1.0f, 1e-3f);  // from the floor up into the crate
  EXPECT_NEAR(floorLog->entries.front().normal.y, -1.0f, 1e-3f);
  // Dropped 0.5: it meets the floor at about sqrt(2 g 0.5) = 3.13 m/s; the floor rises towards it.
  EXPECT_NEAR(landing.relativeVelocity.y, 3.13f, 0.2f);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, ContactsOfAChildColliderReachTheBodyObjectToo) {
  SceneObject* floor = Object("floor", {0.0f, -0.5f, 0.0f});
  Box(floor, {10.0f, 1.0f, 10.0f});
  SceneObject* root = Object("ragdoll", {0.0f, 1.0f, 0.0f});
  Body(root, 1.0f, true);
  auto* rootLog = root->AddComponent<ContactLog>();
  SceneObject* foot = Object("foot", {0.0f, 1.0f, 0.0f});
  foot->GetTransform().SetParent(&root->GetTransform());
  Sphere(foot, 0.25f);
  auto* footLog = foot->AddComponent<ContactLog>();

  Steps(60);
  EXPECT_EQ(rootLog->Count("collision enter"), 1);
  EXPECT_EQ(footLog->Count("collision enter"), 1);
}

// Destroys whatever it touches first.
class Shredder : public Component, public CollisionListener {
 public:
  Handle<Collider> victim;
  int enters = 0;
  void OnCollisionEnter(const Collision& collision) override {
    ++enters;
    victim = collision.collider;
    Destroy(collision.Object());
  }
};

TEST_F(ContactTest, ColliderDestroyedInACallbackReadsMissingAfterTheFrame) {
  SceneObject* floor = Object("floor", {0.0f, -0.5f, 0.0f});
  Box(floor, {10.0f, 1.0f, 10.0f});
  auto* floorLog = floor->AddComponent<ContactLog>();
  SceneObject* crate = Object("crate", {0.0f, 1.0f, 0.0f});
  Box(crate, glm::vec3(1.0f));
  Body(crate, 1.0f, true);
  auto* shredder = floor->AddComponent<Shredder>();

  Steps(60);
  EXPECT_EQ(shredder->enters, 1);
  EXPECT_FALSE(shredder->victim);
  EXPECT_EQ(World().BodyCount(), 0);
  EXPECT_EQ(World().ColliderCount(), 1);
  // Gone without an exit call, and nothing touches the floor any more.
  EXPECT_EQ(floorLog->Count("collision exit"), 0);
  const size_t seen = floorLog->entries.size();
  Steps(10);
  EXPECT_EQ(floorLog->entries.size(), seen);
}

// A listener whose listening part comes before its component part, with data of its own, so
// that part lies elsewhere in it than in ContactLog.
class ListenerFirst : public CollisionListener, public Component {
 public:
  double padding[3] = {0.0, 0.0, 0.0};
  int enters = 0;
  void OnCollisionEnter(const Collision&) override { ++enters; }
};

TEST_F(ContactTest, ListenersOfEveryClassLayoutAreCalledOnEachObject) {
  // Two floors with the same classes of component: what is learnt of a class on the first
  // holds for the second.
  std::vector<ContactLog*> logs;
  std::vector<ListenerFirst*> firsts;
  for (float x : {-3.0f, 3.0f}) {
    SceneObject* floor = Object("floor", {x, -0.5f, 0.0f});
    Box(floor, {2.0f, 1.0f, 2.0f});
    firsts.push_back(floor->AddComponent<ListenerFirst>());
    logs.push_back(floor->AddComponent<ContactLog>());
    SceneObject* crate = Object("crate", {x, 1.0f, 0.0f});
    Box(crate, glm::vec3(1.0f));
    Body(crate, 1.0f, true);
  }

  Steps(60);
  for (size_t i = 0; i < logs.size(); ++i) {
    EXPECT_EQ(logs[i]->Count("collision enter"), 1) << "floor " << i;
    EXPECT_EQ(firsts[i]->enters, 1) << "floor " << i;
  }
}

TEST_F(ContactTest, CollisionMatrixAndLayerChangesDecideWhatTouches) {
  Floor(player_);
  SceneObject* crate = Object("crate", {0.0f, 1.0f, 0.0f}, hand_);
  Box(crate, glm::vec3(1.0f));
  Body(crate, 1.0f, true);

  Steps(60);  // PlayerHand passes through Player: a free fall of 4.9
  EXPECT_LT(crate->GetTransform().Position().y, -3.0f);

  crate->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
  crate->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
  crate->SetLayer(0);
  Steps(90);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
}

// A body asleep on the floor keeps its pair from step to step without it being read again: only
// a change of the world may end or renew it, and a wake-up brings the stays back.
TEST_F(ContactTest, ASleepingPairStaysQuietUntilTheWorldChangesIt) {
  Floor(player_);
  SceneObject* crate = Object("crate", {0.0f, 0.6f, 0.0f});
  Box(crate, glm::vec3(1.0f));
  Rigidbody* body = Body(crate, 1.0f, true);
  auto* log = crate->AddComponent<ContactLog>();
  Steps(300);
  ASSERT_TRUE(body->IsSleeping());
  ASSERT_EQ(log->Count("collision enter"), 1);
  auto newEntries = [&](size_t from) {
    std::vector<std::string> what;
    for (size_t i = from; i < log->entries.size(); ++i) what.push_back(log->entries[i].what);
    return what;
  };
  using Calls = std::vector<std::string>;

  size_t from = log->entries.size();
  Steps(60);
  EXPECT_EQ(newEntries(from), Calls{});

  // Still asleep, on a layer that passes through the floor: the pair ends, and the exit carries
  // the velocities before the step, which for a sleeping body are none.
  from = log->entries.size();
  crate->SetLayer(hand_);
  Steps(1);
  ASSERT_EQ(newEntries(from), Calls{"collision exit"});
  EXPECT_EQ(log->entries.back().relativeVelocity, glm::vec3(0.0f));
  EXPECT_TRUE(body->IsSleeping());

  from = log->entries.size();
  crate->SetLayer(0);
  Steps(30);
  EXPECT_EQ(newEntries(from), Calls{"collision enter"});

  from = log->entries.size();
  body->WakeUp();
  Steps(3);
  EXPECT_EQ(newEntries(from), (Calls{"collision stay", "collision stay", "collision stay"}));
}

TEST_F(ContactTest, ATriggerOnABodyMovesWithItAndSeesStaticGeometry) {
  // The thrown weapon: a solid blade and a wider trigger around it on one body.
  SceneObject* weapon = Object("weapon", {-5.0f, 0.0f, 0.0f});
  Box(weapon, {1.0f, 0.2f, 0.2f});
  Sphere(weapon, 1.0f)->SetIsTrigger(true);
  Rigidbody* body = Body(weapon);
  body->SetVelocity({4.0f, 0.0f, 0.0f});
  auto* log = weapon->AddComponent<ContactLog>();
  SceneObject* pane = Object("pane", {0.0f, 0.0f, 0.0f});
  Box(pane, {0.2f, 4.0f, 4.0f});
  Steps(51);  // 3.4 m: the sphere (radius 1) meets the pane at 3.9 m, the blade at 4.4 m
  EXPECT_EQ(log->Count("trigger enter"), 0);
  Steps(10);
  EXPECT_EQ(log->Count("trigger enter"), 1);
  EXPECT_EQ(log->Count("collision enter"), 0);
  Steps(15);
  EXPECT_EQ(log->Count("collision enter"), 1);
  // Its own trigger never reports the blade.
  for (const ContactLog::Entry& e : log->entries)
    EXPECT_EQ(e.other.Get(), pane->GetComponent<Collider>());
}

TEST_F(ContactTest, KinematicAndStaticPairsReportNothingButTriggersStillSeeKinematics) {
  SceneObject* wall = Object("wall", {0.0f, 0.0f, 0.0f});
  Box(wall, glm::vec3(2.0f));
  auto* wallLog = wall->AddComponent<ContactLog>();
  SceneObject* sensor = Object("sensor", {0.0f, 0.0f, 0.0f});
  Box(sensor, glm::vec3(3.0f))->SetIsTrigger(true);
  auto* sensorLog = sensor->AddComponent<ContactLog>();
  SceneObject* saw = Object("saw", {0.5f, 0.0f, 0.0f});
  Box(saw, glm::vec3(1.0f));
  Body(saw)->SetIsKinematic(true);

  Steps(5);
  EXPECT_EQ(wallLog->Count("collision enter"), 0);  // kinematic against static: no contact
  EXPECT_EQ(wallLog->Count("trigger enter"), 0);    // a static trigger ignores static geometry
  EXPECT_EQ(sensorLog->Count("trigger enter"), 1);  // but sees the kinematic body
}

// The step's own placements leave a kinematic body's bounds to the step: code that moves it (or
// one of its compound's limbs) far away, with no query in between, must still find it there.
TEST_F(ContactTest, AKinematicBodyAndItsTriggerMovedByCodeMeetWhatIsAtTheirNewPlace) {
  SceneObject* sensor = Object("sensor", {20.0f, 0.0f, 0.0f});
  Box(sensor, glm::vec3(2.0f))->SetIsTrigger(true);
  auto* sensorLog = sensor->AddComponent<ContactLog>();
  SceneObject* block = Object("block", {0.0f, 10.0f, 0.0f});
  Box(block, glm::vec3(1.0f));
  Body(block);
  auto* blockLog = block->AddComponent<ContactLog>();

  SceneObject* arm = Object("arm", {-20.0f, 0.0f, 0.0f});
  Body(arm)->SetIsKinematic(true);
  SceneObject* hand = Object("hand", {-20.0f, 0.0f, 0.0f});
  hand->GetTransform().SetParent(&arm->GetTransform());
  Box(hand, glm::vec3(1.0f));
  SceneObject* reach = Object("reach", {-20.0f, 0.0f, 0.0f});
  reach->GetTransform().SetParent(&arm->GetTransform());
  Box(reach, glm::vec3(1.0f))->SetIsTrigger(true);
  auto* reachLog = reach->AddComponent<ContactLog>();
  Steps(3);
  ASSERT_EQ(sensorLog->Count("trigger enter") + reachLog->Count("trigger enter"), 0);

  // The body, and its hand with it, into the sensor; its reach onto the dynamic block.
  arm->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
  reach->GetTransform().SetPosition({0.0f, 10.5f, 0.0f});
  Steps(2);
  EXPECT_EQ(sensorLog->Count("trigger enter"), 1);
  EXPECT_EQ(reachLog->Count("trigger enter"), 1);
  // Then the hand alone, a child of the compound, onto the block.
  hand->GetTransform().SetPosition({0.0f, 10.8f, 0.0f});
  Steps(2);
  EXPECT_EQ(blockLog->Count("collision enter"), 1);
}

TEST_F(ContactTest, ATriggerSeesWhatLiesInsideItOrWithinTheContactOffset) {
  // The sensor's faces are at x = +-2; each body comes to rest where it is put (no gravity).
  struct Case {
    const char* name;
    glm::vec3 position;
    std::function<Collider*(SceneObject&)> shape;  // gives the collider expected
    bool touches;
  };
  const auto capsule = [](SceneObject& o) -> Collider* {
    auto* c = o.AddComponent<CapsuleCollider>();
    c->SetRadius(0.25f);
    c->SetHeight(1.5f);
    return c;
  };
  const auto sphere = [this](SceneObject& o) -> Collider* { return Sphere(&o, 0.5f); };
  // Two boxes on children of the body: a compound, of which one child reaches the sensor.
  const auto compound = [this](SceneObject& o) -> Collider* {
    SceneObject* near = Object("near", o.GetTransform().Position() - glm::vec3(1.0f, 0, 0));
    SceneObject* far = Object("far", o.GetTransform().Position() + glm::vec3(1.0f, 0, 0));
    near->GetTransform().SetParent(&o.GetTransform());
    far->GetTransform().SetParent(&o.GetTransform());
    Box(far, glm::vec3(0.5f));
    return Box(near, glm::vec3(0.5f));
  };
  const Case cases[] = {
      {"a capsule deep inside", {0.0f, 0.0f, 0.0f}, capsule, true},
      {"a capsule across the face", {2.0f, 0.0f, 0.0f}, capsule, true},
      {"a sphere 5 mm off the face", {2.505f, 0.0f, 0.0f}, sphere, true},
      {"a sphere 3 cm off the face", {2.53f, 0.0f, 0.0f}, sphere, false},
      {"a compound's near child inside", {2.5f, 0.0f, 0.0f}, compound, true},
      {"a compound 3 cm off the face", {3.28f, 0.0f, 0.0f}, compound, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* sensor = Object("sensor", {0.0f, 0.0f, 0.0f});
    Box(sensor, glm::vec3(4.0f))->SetIsTrigger(true);
    auto* log = sensor->AddComponent<ContactLog>();
    SceneObject* visitor = Object("visitor", c.position);
    Collider* expected = c.shape(*visitor);
    Body(visitor);
    Steps(3);
    EXPECT_EQ(log->Count("trigger enter"), c.touches ? 1 : 0);
    EXPECT_EQ(log->Count("trigger stay"), c.touches ? 2 : 0);
    if (c.touches && !log->entries.empty()) {
      EXPECT_EQ(log->entries.front().other.Get(), expected);
    }
    Destroy(sensor);
    Destroy(visitor);
    Steps(1);
  }
}

}  // namespace
}  // namespace engine::testing
