// Ragdoll joints: angle limits that hold under load, locked anchors that stay together.

#include <cmath>

#include "platform/physics/ConfigurableJoint.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Pulls down on the far end of an arm every step, on top of gravity.
class Load : public Component {
 public:
  float newtons = 0.0f;
  void FixedUpdate() override {
    auto* body = Owner().GetComponent<Rigidbody>();
    body->AddForceAtPosition({0.0f, -newtons, 0.0f},
                             Owner().GetTransform().TransformPoint({1.0f, 0.0f, 0.0f}));
  }
};

class JointTest : public PhysicsFixture {
 protected:
  // A 2 m arm from the origin along +x, jointed at the origin to a fixed shoulder; every axis
  // locked but the one the case frees or limits.
  SceneObject* Arm(ConfigurableJointMotion motion, glm::vec3 axis, bool limitOnX, float low,
                   float high, float load) {
    SceneObject* shoulder = Object("shoulder", {0.0f, 0.0f, 0.0f});
    Box(shoulder, glm::vec3(0.2f));
    Body(shoulder)->SetIsKinematic(true);

    SceneObject* arm = Object("arm", {1.0f, 0.0f, 0.0f});
    Box(arm, {2.0f, 0.2f, 0.2f});
    // Damped, so that a free arm comes to rest instead of swinging on.
    Rigidbody* armBody = Body(arm, 1.0f, true);
    armBody->SetDrag(3.0f);
    armBody->SetAngularDrag(3.0f);
    arm->AddComponent<Load>()->newtons = load;
    auto* joint = arm->AddComponent<ConfigurableJoint>();
    joint->connectedBody = shoulder->GetComponent<Rigidbody>();
    joint->anchor = {-1.0f, 0.0f, 0.0f};
    joint->axis = axis;
    joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
        ConfigurableJointMotion::Locked;
    if (limitOnX) {
      joint->angularXMotion = motion;
      joint->lowAngularXLimit.limit = low;
      joint->highAngularXLimit.limit = high;
    } else {
      joint->angularZMotion = motion;
      joint->angularZLimit.limit = high;
    }
    return arm;
  }

  static float DroopDegrees(const SceneObject& arm) {
    const glm::vec3 along = arm.GetTransform().Right();
    return glm::degrees(std::atan2(along.y, along.x));
  }
};

TEST_F(JointTest, AngleLimitsHoldUnderLoad) {
  struct Case {
    const char* name;
    ConfigurableJointMotion motion;
    glm::vec3 axis;
    bool limitOnX;
    float low, high;
    float load;
    float restingDegrees;  // where gravity leaves the arm
  };
  const Case cases[] = {
      {"free swing hangs straight down",
       ConfigurableJointMotion::Free,
       {1, 0, 0},
       false,
       0,
       0,
       0,
       -90.0f},
      {"z limited to 30", ConfigurableJointMotion::Limited, {1, 0, 0}, false, -30, 30, 0, -30.0f},
      {"z limited to 60, loaded",
       ConfigurableJointMotion::Limited,
       {1, 0, 0},
       false,
       -60,
       60,
       100,
       -60.0f},
      {"x limited from -45 to 20, loaded",
       ConfigurableJointMotion::Limited,
       {0, 0, 1},
       true,
       -45,
       20,
       100,
       -45.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* arm = Arm(c.motion, c.axis, c.limitOnX, c.low, c.high, c.load);
    Steps(360);
    EXPECT_NEAR(DroopDegrees(*arm), c.restingDegrees, 2.0f);
    // The locked anchor keeps the arm's near end on the shoulder.
    const glm::vec3 end = arm->GetTransform().TransformPoint({-1.0f, 0.0f, 0.0f});
    EXPECT_LT(glm::length(end), 0.02f);
    auto* joint = arm->GetComponent<ConfigurableJoint>();
    EXPECT_TRUE(joint->IsBuilt());
    const float angle = c.limitOnX ? joint->CurrentAngles().x : joint->CurrentAngles().z;
    EXPECT_NEAR(angle, c.restingDegrees, 2.0f);
    for (SceneObject* root : std::vector<SceneObject*>(engine_.ActiveScene().Roots())) {
      Destroy(root);
    }
    Steps(1);
  }
}

TEST_F(JointTest, AngularDriveTurnsTheBodyToTheTargetRotation) {
  // Gravity off: the spring alone decides where the arm settles.
  struct Case {
    float targetDegrees;
    float spring;
  };
  const Case cases[] = {{30.0f, 40.0f}, {-50.0f, 80.0f}, {0.0f, 40.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetDegrees);
    SceneObject* arm = Arm(ConfigurableJointMotion::Free, {1, 0, 0}, false, 0, 0, 0);
    Rigidbody* body = arm->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetAngularVelocity({0.0f, 0.0f, 2.0f});  // a kick the wrong way for the last case
    auto* joint = arm->GetComponent<ConfigurableJoint>();
    joint->angularYZDrive = {c.spring, 8.0f};
    joint->targetRotation = glm::angleAxis(glm::radians(c.targetDegrees), glm::vec3(0, 0, 1));
    Steps(300);
    EXPECT_NEAR(joint->CurrentAngles().z, c.targetDegrees, 1.0f);
    EXPECT_NEAR(DroopDegrees(*arm), c.targetDegrees, 1.0f);
    for (SceneObject* root : std::vector<SceneObject*>(engine_.ActiveScene().Roots())) {
      Destroy(root);
    }
    Steps(1);
  }
}

TEST_F(JointTest, AStiffDriveAboutALimbsOwnLongAxisComesToRest) {
  // A thin limb has little inertia about its own axis. A drive as stiff as one that holds a leg
  // up, reckoned against the limb's swing about the anchor instead, would flip the twist from
  // stop to stop at every step and never let the limb sleep.
  SceneObject* arm = Arm(ConfigurableJointMotion::Limited, {1, 0, 0}, true, -15.0f, 15.0f, 0.0f);
  Rigidbody* body = arm->GetComponent<Rigidbody>();
  body->SetAngularVelocity({5.0f, 0.0f, 0.0f});
  arm->GetComponent<ConfigurableJoint>()->angularXDrive = {900.0f, 40.0f};
  Steps(60);
  EXPECT_LT(glm::length(body->AngularVelocity()), 0.2f);
  EXPECT_NEAR(arm->GetComponent<ConfigurableJoint>()->CurrentAngles().x, 0.0f, 1.0f);
  Steps(120);
  EXPECT_TRUE(body->IsSleeping());
}

TEST_F(JointTest, LinearDriveMovesTheBodyToTheTargetPosition) {
  SceneObject* arm = Arm(ConfigurableJointMotion::Locked, {1, 0, 0}, false, 0, 0, 0);
  arm->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* joint = arm->GetComponent<ConfigurableJoint>();
  joint->xMotion = ConfigurableJointMotion::Free;
  joint->xDrive = {60.0f, 10.0f};
  joint->targetPosition = {0.5f, 0.0f, 0.0f};
  Steps(300);
  EXPECT_NEAR(arm->GetTransform().Position().x, 1.5f, 0.01f);
  EXPECT_NEAR(arm->GetTransform().Position().y, 0.0f, 0.01f);
}

TEST_F(JointTest, BindPoseIsAngleZeroAndJointedBodiesDoNotCollide) {
  // Two overlapping boxes: were they colliding, the joint would be fought from the first step.
  SceneObject* upper = Object("upper", {0.0f, 0.0f, 0.0f});
  Box(upper, glm::vec3(1.0f));
  Body(upper);
  SceneObject* lower = Object("lower", {0.0f, -0.8f, 0.0f});
  lower->GetTransform().SetEulerAngles({0.0f, 0.0f, 20.0f});
  Box(lower, glm::vec3(1.0f));
  Body(lower);
  auto* joint = lower->AddComponent<ConfigurableJoint>();
  joint->connectedBody = upper->GetComponent<Rigidbody>();
  joint->angularZMotion = ConfigurableJointMotion::Limited;
  joint->angularZLimit.limit = 10.0f;
  Steps(1);
  EXPECT_TRUE(joint->IsBuilt());
  EXPECT_NEAR(glm::length(joint->CurrentAngles()), 0.0f, 1e-3f);
  Steps(60);
  EXPECT_NEAR(glm::length(upper->GetComponent<Rigidbody>()->Velocity()), 0.0f, 1e-3f);
  EXPECT_NEAR(lower->GetTransform().EulerAngles().z, 20.0f, 0.1f);
}

TEST_F(JointTest, AnAnimatedKinematicChainGoesLimpInOnePiece) {
  // An enemy: kinematic limbs carried by its animation, turned into a free ragdoll when struck.
  std::vector<SceneObject*> links;
  for (int i = 0; i < 3; ++i) {
    SceneObject* link = Object("link", {0.0f, 3.0f - 0.6f * i, 0.0f});
    if (i > 0) link->GetTransform().SetParent(&links.back()->GetTransform());
    Box(link, {0.2f, 0.5f, 0.2f});
    Rigidbody* body = Body(link, 1.0f, true);
    body->SetIsKinematic(true);
    if (i > 0) {
      auto* joint = link->AddComponent<ConfigurableJoint>();
      joint->connectedBody = links.back()->GetComponent<Rigidbody>();
      joint->anchor = {0.0f, 0.3f, 0.0f};
      joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
      joint->angularXMotion = joint->angularYMotion = ConfigurableJointMotion::Locked;
      joint->angularZMotion = ConfigurableJointMotion::Limited;
      joint->angularZLimit.limit = 45.0f;
    }
    links.push_back(link);
  }
  for (int i = 0; i < 30; ++i) {  // the animation walks the root along
    links[0]->GetTransform().SetPosition({0.05f * i, 3.0f, 0.0f});
    Steps(1);
  }
  EXPECT_NEAR(links[2]->GetTransform().Position().x, 0.05f * 29, 1e-4f);

  for (SceneObject* link : links) {
    Rigidbody* body = link->GetComponent<Rigidbody>();
    body->SetIsKinematic(false);
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  Steps(60);
  // It fell as one piece: each link's top still sits on the bottom of the one above.
  EXPECT_LT(links[0]->GetTransform().Position().y, 3.0f - 1.0f);
  for (int i = 1; i < 3; ++i) {
    const glm::vec3 top = links[i]->GetTransform().TransformPoint({0.0f, 0.3f, 0.0f});
    const glm::vec3 above = links[i - 1]->GetTransform().TransformPoint({0.0f, -0.3f, 0.0f});
    EXPECT_LT(glm::length(top - above), 0.03f) << "link " << i;
  }
}

}  // namespace
}  // namespace engine::testing
