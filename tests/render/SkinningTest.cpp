// Skinning: vertices follow the bones they are weighted to, blended by their weights, from the
// bind pose the mesh was made in.

#include <gtest/gtest.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

// An arm: the shoulder at the origin, the elbow at x = 1; vertices at x = 0, 2 (on the forearm)
// and 2 again shared half and half. Bound with both bones unturned.
class SkinningTest : public testing::RenderFixture {
 protected:
  void SetUp() override {
    body = CreateObject("Body");
    shoulder = CreateObject("Shoulder", &body->GetTransform());
    elbow = CreateObject("Elbow", &shoulder->GetTransform());
    elbow->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});

    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    mesh->normals = {{0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    mesh->indices = {0, 1, 2};
    BoneWeights onShoulder;
    onShoulder.bones = {0, 0, 0, 0};
    BoneWeights onElbow;
    onElbow.bones = {1, 0, 0, 0};
    BoneWeights shared;
    shared.bones = {0, 1, 0, 0};
    shared.weights = {0.5f, 0.5f, 0.0f, 0.0f};
    mesh->skin = {onShoulder, onElbow, shared};
    const glm::mat4 bodyMatrix = body->GetTransform().LocalToWorldMatrix();
    for (SceneObject* bone : {shoulder, elbow}) {
      mesh->bindPoses.push_back(glm::inverse(bone->GetTransform().LocalToWorldMatrix()) *
                                bodyMatrix);
    }
    skinned = body->AddComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = mesh;
    skinned->bones = {shoulder, elbow};
  }

  std::vector<glm::vec3> WorldVertices() {
    Mesh baked;
    skinned->BakeMesh(baked);
    std::vector<glm::vec3> world;
    for (const glm::vec3& p : baked.positions)
      world.push_back(body->GetTransform().TransformPoint(p));
    return world;
  }

  SceneObject* body = nullptr;
  SceneObject* shoulder = nullptr;
  SceneObject* elbow = nullptr;
  SkinnedMeshRenderer* skinned = nullptr;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& label) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
      << label << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(SkinningTest, TheBindPoseLeavesTheMeshAsMade) {
  const auto world = WorldVertices();
  ExpectNear(world[0], {0, 0, 0}, "shoulder");
  ExpectNear(world[1], {2, 0, 0}, "hand");
  ExpectNear(world[2], {2, 0, 0}, "shared");
}

TEST_F(SkinningTest, VerticesFollowTheirBonesByWeight) {
  struct Case {
    const char* name;
    glm::vec3 shoulderEuler;
    glm::vec3 elbowEuler;
    glm::vec3 bodyPosition;
    glm::vec3 shoulder, hand, shared;
  };
  const Case cases[] = {
      // The elbow bends up a quarter turn: the hand goes from (2, 0) to (1, 1).
      {"elbow bent", {0, 0, 0}, {0, 0, 90}, {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1.5f, 0.5f, 0}},
      // The whole arm turns about the shoulder: everything turns with it.
      {"shoulder turned", {0, 0, 90}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 2, 0}},
      // Moving the body moves its bones (children) and so the whole mesh.
      {"body moved", {0, 0, 0}, {0, 0, 0}, {3, -1, 2}, {3, -1, 2}, {5, -1, 2}, {5, -1, 2}},
  };
  for (const Case& c : cases) {
    body->GetTransform().SetPosition(c.bodyPosition);
    shoulder->GetTransform().SetLocalEulerAngles(c.shoulderEuler);
    elbow->GetTransform().SetLocalEulerAngles(c.elbowEuler);
    const auto world = WorldVertices();
    ExpectNear(world[0], c.shoulder, std::string(c.name) + " shoulder");
    ExpectNear(world[1], c.hand, std::string(c.name) + " hand");
    ExpectNear(world[2], c.shared, std::string(c.name) + " shared");
  }
}

TEST_F(SkinningTest, NormalsTurnWithTheBone) {
  elbow->GetTransform().SetLocalEulerAngles({0, 0, 90});
  Mesh baked;
  skinned->BakeMesh(baked);
  ExpectNear(baked.normals[1], {0, 1, 0}, "hand normal");
  ExpectNear(baked.normals[0], {0, 0, -1}, "shoulder normal");
  EXPECT_TRUE(baked.skin.empty());  // a baked mesh is plain geometry
}

TEST_F(SkinningTest, ADestroyedBoneLeavesItsVerticesInTheBindPose) {
  elbow->GetTransform().SetLocalEulerAngles({0, 0, 90});
  Destroy(elbow);
  engine.Step();
  ASSERT_FALSE(skinned->bones[1]);
  ExpectNear(WorldVertices()[1], {2, 0, 0}, "hand");
}

TEST_F(SkinningTest, TheDrawCarriesTheSamePoseOnTheGpuOrTheCpu) {
  AddCamera();
  elbow->GetTransform().SetLocalEulerAngles({0, 0, 90});
  body->GetTransform().SetPosition({1, 0, 0});
  struct Case {
    const char* name;
    size_t bones;
    bool onGpu;
  };
  const Case cases[] = {{"two bones", 2, true},
                        {"more bones than the palette holds", kMaxGpuBones + 1, false}};
  for (const Case& c : cases) {
    skinned->sharedMesh->bindPoses.resize(c.bones, glm::mat4(1.0f));
    skinned->bones.resize(c.bones, shoulder);
    engine.Step();
    const RenderFrame& frame = renderer->LastFrame();
    ASSERT_EQ(frame.passes[0].items.size(), 1u) << c.name;
    const DrawItem& item = frame.passes[0].items[0];
    glm::vec3 hand;
    if (c.onGpu) {
      // The mesh stays as made; the hand's bone (1) moves it.
      ASSERT_EQ(item.mesh, skinned->sharedMesh) << c.name;
      ASSERT_EQ(item.boneCount, c.bones) << c.name;
      hand = glm::vec3(frame.bones[item.firstBone + 1] * glm::vec4(2, 0, 0, 1));
    } else {
      ASSERT_EQ(item.mesh, nullptr) << c.name;  // skinned vertices streamed
      EXPECT_EQ(item.boneCount, 0u);
      hand = frame.vertices[frame.indices[item.firstIndex + 1]].position;
    }
    ExpectNear(glm::vec3(item.model * glm::vec4(hand, 1.0f)), {2, 1, 0}, c.name);
  }
}

}  // namespace
}  // namespace engine
