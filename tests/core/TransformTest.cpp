// Transforms: the Euler order, the axes and reparenting with and without keeping placement.

#include <gtest/gtest.h>

#include <functional>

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

// World values are kept between reads: every way of moving a transform or one above it must
// show in the next read below it, and leave the world version grown.
TEST(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
  testing::HeadlessEngine engine;
  Transform& top = CreateObject("Top")->GetTransform();
  Transform& middle = CreateObject("Middle", &top)->GetTransform();
  Transform& leaf = CreateObject("Leaf", &middle)->GetTransform();
  Transform& elsewhere = CreateObject("Elsewhere")->GetTransform();
  elsewhere.SetPosition({0, 50, 0});
  leaf.SetLocalPosition({1, 0, 0});
  // The leaf's world matrix as the chain of local ones makes it, read afresh.
  auto chain = [&] {
    glm::mat4 m = leaf.LocalMatrix();
    for (Transform* t = leaf.Parent(); t; t = t->Parent()) m = t->LocalMatrix() * m;
    return m;
  };
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"top local position",
       [&] {
         top.SetLocalPosition({3, 0, 0});
       }},
      {"top rotation",
       [&] {
         top.SetEulerAngles({0, 0, 90});
       }},
      {"middle local scale",
       [&] {
         middle.SetLocalScale({2, 2, 2});
       }},
      {"middle local rotation",
       [&] {
         middle.SetLocalRotation(QuatFromEuler({0, 30, 0}));
       }},
      {"middle Euler angles",
       [&] {
         middle.SetLocalEulerAngles({10, 0, 0});
       }},
      {"top rotated",
       [&] {
         top.Rotate({0, 0, 15});
       }},
      {"top translated",
       [&] {
         top.Translate({0, 1, 0});
       }},
      {"top placed",
       [&] {
         top.SetPositionAndRotation({-2, 0, 1}, glm::quat(1, 0, 0, 0));
       }},
      {"middle to another parent", [&] { middle.SetParent(&elsewhere, false); }},
      {"middle to the root", [&] { middle.SetParent(nullptr); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.change);
    leaf.Position();  // read, so the kept values are current
    leaf.LossyScale();
    const std::uint64_t version = leaf.WorldVersion();
    change.apply();
    EXPECT_GT(leaf.WorldVersion(), version);
    const glm::mat4 expected = chain();
    ExpectNear(leaf.Position(), glm::vec3(expected[3]));
    ExpectNear(leaf.TransformPoint({0, 1, 0}), glm::vec3(expected * glm::vec4(0, 1, 0, 1)));
    ExpectNear(leaf.Rotation() * glm::vec3(1, 0, 0),
               glm::normalize(glm::vec3(expected * glm::vec4(1, 0, 0, 0))));
  }
  ExpectNear(leaf.LossyScale(), {2, 2, 2});
}

}  // namespace
}  // namespace engine
