// Transforms: the Euler order, the axes and reparenting with and without keeping placement.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/CreateFindDestroy.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
      << actual.x << " " << actual.y << " " << actual.z;
}

TEST(TransformTest, EulerDegreesTurnZThenXThenYAndCounterClockwiseAboutZ) {
  testing::HeadlessEngine engine;
  Transform& t = CreateObject("T")->GetTransform();
  t.SetEulerAngles({0, 0, 90});
  ExpectNear(t.Right(), {0, 1, 0});  // +90 about z turns x onto y
  t.SetEulerAngles({90, 90, 0});
  // z, then x (forward turns onto -y), then y.
  ExpectNear(t.Forward(), glm::vec3(0, -1, 0));
  ExpectNear(t.Right(), glm::vec3(0, 0, -1));
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(80, 270, 5), glm::vec3(0, 180, 45)}) {
    ExpectNear(QuatFromEuler(EulerFromQuat(QuatFromEuler(e))) * glm::vec3(1, 2, 3),
               QuatFromEuler(e) * glm::vec3(1, 2, 3));
  }
}

TEST(TransformTest, ReparentingKeepsWorldPlacementOrLocalValues) {
  testing::HeadlessEngine engine;
  Transform& parent = CreateObject("Parent")->GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 2});
  Transform& kept = CreateObject("Kept")->GetTransform();
  kept.SetPosition({10, 4, 0});
  kept.SetParent(&parent, true);
  ExpectNear(kept.Position(), {10, 4, 0});
  ExpectNear(kept.LocalPosition(), {2, 0, 0});
  ExpectNear(kept.LossyScale(), {1, 1, 1});

  Transform& local = CreateObject("Local")->GetTransform();
  local.SetLocalPosition({1, 0, 0});
  local.SetParent(&parent, false);
  ExpectNear(local.Position(), {10, 2, 0});
  EXPECT_EQ(parent.ChildCount(), 2);
  local.SetAsFirstSibling();
  EXPECT_EQ(local.SiblingIndex(), 0);
  EXPECT_EQ(parent.Find("Kept"), &kept);

  parent.SetParent(&kept);  // would make a loop: refused
  EXPECT_EQ(parent.Parent(), nullptr);
}

}  // namespace
}  // namespace engine
