// Physics components built from templates by their field names, and the messages a level author
// gets for what cannot work.

#include <algorithm>

#include "platform/core/Template.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Turns JSON text into live scene objects and checks the values their components end up with, then
// feeds in bad values and searches the log for the messages they should give. Build parses and
// instantiates in one go; the test that expects instantiation to fail calls the two stages itself.
// Log lines arrive through a listener, which has to be set before the action whose messages are
// wanted. The collision matrix is loaded straight from JSON, with no scene object involved.
class TemplateTest : public PhysicsFixture {
 protected:
  // A failed parse is recorded as a test failure and gives null, so callers assert on the result
  // before using it.
  SceneObject* Build(const std::string& text) {
    std::string error;
    auto parsed = Template::Parse(text, "test.json", &error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? Instantiate(*parsed) : nullptr;
  }
  std::vector<std::string> errors_;
  void WatchErrors() {
    Log::SetListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors_.push_back(line);
    });
  }
};

TEST_F(TemplateTest, ARagdollLimbReadsEveryFieldByName) {
  // The joint finds its body through the root's id "upper", not its name "UpperArm". The checks
  // below read constraints 112 back as frozen rotation, collisionDetectionMode 1 as Continuous and
  // angularXMotion 1 as Limited.
  SceneObject* upper = Build(R"({"id": "upper", "name": "UpperArm", "position": [0, 2, 0],
    "components": [{"type": "Rigidbody", "mass": 2.5, "isKinematic": true}],
    "children": [{"name": "LowerArm", "position": [0, -0.5, 0], "layer": "Enemy",
      "components": [
        {"type": "Rigidbody", "mass": 1.5, "useGravity": false, "drag": 0.5, "angularDrag": 2,
         "constraints": 112, "collisionDetectionMode": 1},
        {"type": "CapsuleCollider", "center": [0, -0.1, 0], "radius": 0.1, "height": 0.6,
         "direction": 1, "isTrigger": false},
        {"type": "ConfigurableJoint", "connectedBody": {"ref": "upper"}, "anchor": [0, 0.25, 0],
         "axis": [0, 0, 1], "xMotion": 0, "yMotion": 0, "zMotion": 0, "angularXMotion": 1,
         "angularYMotion": 0, "angularZMotion": 0,
         "lowAngularXLimit": {"limit": -90}, "highAngularXLimit": {"limit": 5},
         "angularXDrive": {"positionSpring": 30, "positionDamper": 3}}]}]})");
  ASSERT_TRUE(upper);
  SceneObject* lower = &upper->GetTransform().GetChild(0)->Owner();
  auto* body = lower->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->Mass(), 1.5f);
  EXPECT_FALSE(body->UseGravity());
  EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
  EXPECT_TRUE(body->FreezeRotation());
  EXPECT_EQ(body->DetectionMode(), CollisionDetectionMode::Continuous);
  EXPECT_TRUE(upper->GetComponent<Rigidbody>()->IsKinematic());
  auto* capsule = lower->GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->Height(), 0.6f);
  EXPECT_EQ(capsule->Center(), glm::vec3(0.0f, -0.1f, 0.0f));
  EXPECT_EQ(capsule->AttachedRigidbody(), body);
  auto* joint = lower->GetComponent<ConfigurableJoint>();
  EXPECT_EQ(joint->connectedBody.Get(), upper->GetComponent<Rigidbody>());
  EXPECT_EQ(joint->angularXMotion, ConfigurableJointMotion::Limited);
  EXPECT_FLOAT_EQ(joint->lowAngularXLimit.limit, -90.0f);
  EXPECT_FLOAT_EQ(joint->angularXDrive.positionSpring, 30.0f);
  // Runs a step before asking whether the joint is built; the counts then match the two
  // Rigidbodies and one joint above.
  Steps(1);
  EXPECT_TRUE(joint->IsBuilt());
  EXPECT_EQ(World().BodyCount(), 2);
  EXPECT_EQ(World().JointCount(), 1);
}

TEST_F(TemplateTest, ABadLimitIsReportedWithItsPath) {
  std::string error;
  // Parsing must succeed although the limit is a string: the wrong type comes to light at
  // instantiation, which then gives null for the whole template.
  auto parsed = Template::Parse(R"({"name": "Knee", "components": [
      {"type": "ConfigurableJoint", "lowAngularXLimit": {"limit": "wide"}}]})",
                                "levels/Level_3.json", &error);
  ASSERT_TRUE(parsed) << error;
  WatchErrors();
  EXPECT_EQ(Instantiate(*parsed), nullptr);
  ASSERT_FALSE(errors_.empty());
  // All three parts are sought in the same last line, so one message must name the file, the field
  // and the reason.
  EXPECT_NE(errors_.back().find("Level_3.json"), std::string::npos) << errors_.back();
  EXPECT_NE(errors_.back().find("lowAngularXLimit"), std::string::npos) << errors_.back();
  EXPECT_NE(errors_.back().find("limit must be a number"), std::string::npos) << errors_.back();
}

TEST_F(TemplateTest, AuthoringMistakesAreReportedAndTheLevelGoesOn) {
  std::vector<std::string> warnings;
  Log::SetListener([&](LogLevel level, const std::string& line) {
    if (level != LogLevel::Info) warnings.push_back(line);
  });
  // Each child carries one mistake, and the checks below reach children by position: 0 is Crate, 2
  // is Hip.
  SceneObject* root = Build(R"({"name": "Level", "children": [
      {"name": "Crate", "components": [{"type": "Rigidbody", "mass": 0}]},
      {"name": "Knee", "components": [{"type": "ConfigurableJoint"}]},
      {"name": "Hip", "components": [{"type": "Rigidbody"},
        {"type": "ConfigurableJoint", "angularYMotion": 1, "angularYLimit": {"limit": 120}}]},
      {"name": "Pin", "components": [{"type": "CapsuleCollider", "direction": 5}]}]})");
  ASSERT_TRUE(root);
  Steps(3);
  // Counts lines rather than finding one, so a result of 1 proves the message came and did not
  // repeat.
  const auto logged = [&](const std::string& part) {
    return std::count_if(warnings.begin(), warnings.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  };
  EXPECT_EQ(logged("'Crate': mass 0 must be above 0"), 1);
  EXPECT_FLOAT_EQ(root->GetTransform().GetChild(0)->Owner().GetComponent<Rigidbody>()->Mass(),
                  1.0f);
  EXPECT_EQ(logged("'Knee' has no Rigidbody"), 1);  // once, not every step
  EXPECT_EQ(logged("'Hip': angularYLimit 120"), 1);
  EXPECT_EQ(logged("'Pin': direction 5"), 1);
  EXPECT_TRUE(
      root->GetTransform().GetChild(2)->Owner().GetComponent<ConfigurableJoint>()->IsBuilt());
}

TEST_F(TemplateTest, CollisionMatrixSettingsThatCannotBeReadAreReportedAndSkipped) {
  struct Case {
    const char* settings;
    const char* message;  // part of the logged error; empty for none
    // Expected answer for layers 3 and 9, the Player and Enemy of the named pairs; true means the
    // pair still collides.
    bool playerTouchesEnemy;
  };
  // The third case has a bad pair before a good one: the message names entry 0, and the second
  // pair still takes effect.
  const Case cases[] = {
      {R"({"ignore": [["Player", "Enemy"]]})", "", false},
      {R"({"ignore": [[3, 9]]})", "", false},
      {R"({"ignore": [["Player", "Nobody"], ["Player", "Enemy"]]})", "ignore[0]", false},
      {R"({"ignore": [["Player", 40]]})", "not a pair of known layer names", true},
      {R"({"ignore": "Player"})", "must be {\"ignore\"", true},
      {R"([1, 2])", "must be {\"ignore\"", true},
  };
  WatchErrors();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    errors_.clear();
    // A fresh matrix each time, or a pair ignored by an earlier case would still be ignored where
    // true is expected.
    LayerCollisionMatrix matrix;
    matrix.Load(nlohmann::json::parse(c.settings), "collisionMatrix");
    EXPECT_EQ(matrix.Collides(3, 9), c.playerTouchesEnemy);
    EXPECT_EQ(matrix.Collides(9, 3), c.playerTouchesEnemy);
    EXPECT_TRUE(matrix.Collides(3, 3));
    // An empty message would be found in any line, so the cases without an error need their own
    // check.
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(errors_.empty());
    } else {
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_NE(errors_[0].find(c.message), std::string::npos) << errors_[0];
    }
  }
}

}  // namespace
}  // namespace engine::testing
