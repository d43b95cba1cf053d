// Mesh colliders: convex hulls that follow their mesh, and triangle meshes for static ground.

#include <memory>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// A box mesh from min to max, twelve triangles.
std::shared_ptr<Mesh> BoxMesh(glm::vec3 min, glm::vec3 max) {
  auto mesh = std::make_shared<Mesh>();
  // Bit 0 of the corner number picks x, bit 1 picks y and bit 2 picks z, so corner 5 (binary 101)
  // is max.x, min.y, max.z. The index list below depends on this numbering.
  for (int i = 0; i < 8; ++i) {
    mesh->positions.push_back(
        {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z});
  }
  mesh->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return mesh;
}

// Height of the first surface within 100 units straight down. A miss gives -1000, far from any
// height the tests expect, so it cannot pass for ground.
float GroundHeightBelow(glm::vec3 from) {
  RaycastHit hit;
  if (!Physics::Raycast(from, {0.0f, -1.0f, 0.0f}, 100.0f, Physics::DefaultRaycastLayers, &hit)) {
    return -1000.0f;
  }
  return hit.point.y;
}

using MeshColliderTest = PhysicsFixture;

TEST_F(MeshColliderTest, ShapeFollowsTheMeshWhenItChanges) {
  for (bool convex : {true, false}) {
    SCOPED_TRACE(convex ? "convex hull" : "triangles");
    std::shared_ptr<Mesh> mesh = BoxMesh({-2.0f, -1.0f, -2.0f}, {2.0f, 0.0f, 2.0f});
    SceneObject* ground = Object("ground", {0.0f, 0.0f, 0.0f});
    auto* collider = ground->AddComponent<MeshCollider>();
    collider->SetConvex(convex);
    collider->SetMesh(mesh);
    // Hulls keep a thin margin around the points.
    EXPECT_NEAR(GroundHeightBelow({0.5f, 5.0f, 0.5f}), 0.0f, 0.02f);

    // The collider shares this mesh, so the points are edited in place and Changed() announces it.
    // The top face goes from 0 to 1.5.
    for (glm::vec3& p : mesh->positions) p.y += 1.5f;
    mesh->Changed();
    Steps(1);
    EXPECT_NEAR(GroundHeightBelow({0.5f, 5.0f, 0.5f}), 1.5f, 0.02f);
    // The old ground has to be gone before the second pass, or its top at 1.5 would stop the ray
    // that expects 0.
    Destroy(ground);
    Steps(1);
  }
}

TEST_F(MeshColliderTest, ConvexBodyRestsOnItsHull) {
  Box(Object("floor", {0.0f, -0.5f, 0.0f}), {10.0f, 1.0f, 10.0f});
  SceneObject* rock = Object("rock", {0.0f, 2.0f, 0.0f});
  rock->AddComponent<MeshCollider>()->SetMesh(BoxMesh(glm::vec3(-0.5f), glm::vec3(0.5f)));
  Body(rock, 2.0f, true);
  Steps(120);
  // The floor's top is at -0.5 + 0.5 = 0, so a rock with half height 0.5 rests with its centre at
  // 0.5.
  EXPECT_NEAR(rock->GetTransform().Position().y, 0.5f, 0.03f);
  EXPECT_TRUE(rock->GetComponent<Rigidbody>()->Velocity().y > -0.05f);
}

TEST_F(MeshColliderTest, AColliderLeftWithoutAMeshSaysSoOnceAndCollidesWithNothing) {
  std::vector<std::string> warnings;
  Log::SetListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warning) warnings.push_back(line);
  });
  // Added, then given its mesh at once (as the weapon's look changes): nothing to say.
  SceneObject* blade = Object("blade", {5.0f, 0.0f, 0.0f});
  blade->AddComponent<MeshCollider>()->SetMesh(BoxMesh(glm::vec3(-0.5f), glm::vec3(0.5f)));
  SceneObject* ghost = Object("ghost", {0.0f, 0.0f, 0.0f});
  ghost->AddComponent<MeshCollider>();
  // The blade stands at x = 5, off this ray, so the miss speaks for the ghost alone.
  EXPECT_EQ(GroundHeightBelow({0.0f, 5.0f, 0.0f}), -1000.0f);
  Steps(3);
  // Three steps give one warning: it is not repeated per step, and the blade adds none.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("MeshCollider on 'ghost' has no mesh"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
