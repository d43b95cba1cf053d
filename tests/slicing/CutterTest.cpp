/*
 * Cuts real meshes in a headless engine and checks the resulting pieces: their volume, side of the
 * plane, bodies, hulls and skinning. Cut hands a CutInfo and the created pieces to a callback, and
 * MoveApart takes both to push the pieces away from the plane. The original object goes away only
 * in a later engine step, so tests step before checking that it is gone and watch it through a
 * Handle. The ragdoll tests reuse the same fixture with a posed, jointed bar.
 */
#include "platform/slicing/Cutter.h"

#include <gtest/gtest.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/slicing/HullBuilder.h"
#include "platform/slicing/MeshMeasures.h"
#include "platform/slicing/SlicingRegistration.h"
#include "tests/slicing/SliceFixtures.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::testing {
namespace {

// The engine is a member, so it exists before the constructor body installs physics and slicing
// into it, and each test gets a fresh scene.
class CutterTest : public ::testing::Test {
 protected:
  CutterTest() {
    InstallPhysics(engine_.Get());
    InstallSlicing(engine_.Get());
  }

  // Builds a sliceable object from the given mesh. The scene owns it, so the returned reference is
  // good only until the object is destroyed, which a successful cut brings about. The "Box" tag is
  // there to be found again on the pieces.
  SliceTarget& MeshTarget(std::shared_ptr<Mesh> mesh, glm::vec3 position, glm::vec3 scale) {
    SceneObject* object = CreateObject("box");
    object->SetTag("Box");
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalScale(scale);
    object->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    object->AddComponent<MeshRenderer>();
    return *object->AddComponent<SliceTarget>();
  }

  Cutter& MakeCutter() {
    auto* cutter = CreateObject("cutter")->AddComponent<Cutter>();
    // The expected offsets in the tests below are built on this 0.1.
    cutter->separationDistance = 0.1f;
    return *cutter;
  }

  HeadlessEngine engine_;
};

TEST_F(CutterTest, RigidPiecesReplaceTheTargetWithBodiesHullsAndTheirShareOfTheVolume) {
  SliceTarget& target = MeshTarget(PrimitiveMeshes::Sphere(1.0f, 48), {0, 0, 0}, {2, 1, 1});
  target.density = 100.0f;
  // The mesh is measured in local space; the scale {2, 1, 1} multiplies volume by 2 * 1 * 1 = 2.
  // The pieces keep that scale, so theirs are doubled as well.
  const float worldVolume = MeshVolume(*target.Owner().GetComponent<MeshFilter>()->mesh) * 2.0f;
  Handle<SceneObject> original(&target.Owner());
  Cutter& cutter = MakeCutter();

  std::vector<CreatedPiece> pieces;
  int calls = 0;
  ASSERT_TRUE(cutter.Cut(target, {0.3f, 0, 0}, {1, 0, 0},
                         [&](const CutInfo& info, const CreationData& created) {
                           ++calls;
                           pieces = created.pieces;
                           EXPECT_EQ(info.cutObject, original.Get());
                           cutter.MoveApart(info, created);
                         }));
  // Checked before any frame is stepped, so the callback must have run inside Cut.
  ASSERT_EQ(calls, 1);
  ASSERT_EQ(pieces.size(), 2u);
  float volume = 0.0f, mass = 0.0f;
  for (const CreatedPiece& piece : pieces) {
    const auto* body = piece.object->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The body sits on the piece's root, while mesh, collider, tag and slice target are on its
    // first child.
    const SceneObject& surface = piece.object->GetTransform().GetChild(0)->Owner();
    EXPECT_EQ(surface.Tag(), "Box");
    EXPECT_EQ(piece.target.Get(), surface.GetComponent<SliceTarget>());
    const auto* collider = surface.GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // Four points are the fewest that can enclose a volume.
    EXPECT_GE(collider->GetMesh()->VertexCount(), 4);
    EXPECT_LE(collider->GetMesh()->VertexCount(), HullBuilder::kMaximumPoints);
    const Mesh& mesh = *surface.GetComponent<MeshFilter>()->mesh;
    volume += MeshVolume(mesh) * 2.0f;
    mass += body->Mass();
    // Each piece moved by the separation away from the plane, on its own side.
    const glm::vec3 centre = surface.GetTransform().TransformPoint(MeshCentroid(mesh));
    EXPECT_EQ(centre.x > 0.3f, piece.side > 0);
  }
  EXPECT_NEAR(volume, worldVolume, worldVolume * 1e-3f);
  // With density 100 the expected mass is 100 times the volume, so a tolerance of 0.1 times the
  // volume is 0.1 percent, the same relative error as for the volume above.
  EXPECT_NEAR(mass, worldVolume * 100.0f, worldVolume * 0.1f);
  engine_.Step();
  EXPECT_FALSE(original);
}

TEST_F(CutterTest, ASliverMakesNoPiece) {
  SliceTarget& target = MeshTarget(PrimitiveMeshes::Cube(), {0, 0, 0}, {1, 1, 1});
  target.minimumVolume = 1e-3f;
  Cutter& cutter = MakeCutter();
  std::vector<CreatedPiece> pieces;
  // The unit cube's top is at y = 0.5, so the part above the plane has volume 0.5 - 0.4995 =
  // 0.0005, below the minimum of 0.001. It is dropped, not merged: the piece left on side -1 holds
  // 0.9995.
  cutter.Cut(target, {0, 0.4995f, 0}, {0, 1, 0},
             [&](const CutInfo&, const CreationData& c) { pieces = c.pieces; });
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].side, -1);
  const SceneObject& surface = pieces[0].object->GetTransform().GetChild(0)->Owner();
  EXPECT_NEAR(MeshVolume(*surface.GetComponent<MeshFilter>()->mesh), 0.9995f, 1e-4f);
}

TEST_F(CutterTest, SeparationMovesEachPieceAlongTheNormalTowardItsSide) {
  SliceTarget& target = MeshTarget(PrimitiveMeshes::Cube(), {1, 0, 0}, {1, 1, 1});
  target.pieceKind = PieceKind::AsTheyAre;
  Cutter& cutter = MakeCutter();
  std::vector<glm::vec3> before, after;
  std::vector<int> sides;
  // The normal has length 2 on purpose. Each piece must still move by 0.1, not 0.2, so the
  // distance cannot depend on the length of the normal passed in.
  cutter.Cut(target, {1, 0.2f, 0}, {0, 2, 0}, [&](const CutInfo& info, const CreationData& c) {
    for (const auto& p : c.pieces) before.push_back(p.object->GetTransform().Position());
    cutter.MoveApart(info, c);
    for (const auto& p : c.pieces) {
      after.push_back(p.object->GetTransform().Position());
      sides.push_back(p.side);
    }
  });
  ASSERT_EQ(after.size(), 2u);
  for (size_t i = 0; i < after.size(); ++i) {
    const glm::vec3 moved = after[i] - before[i];
    EXPECT_NEAR(moved.y, 0.1f * static_cast<float>(sides[i]), 1e-6f);
    // Together with the y check this rules out any sideways drift.
    EXPECT_NEAR(glm::length(moved), 0.1f, 1e-6f);
  }
}

TEST_F(CutterTest, NothingHappensForAMissADisabledTargetOrAZeroNormal) {
  SliceTarget& target = MeshTarget(PrimitiveMeshes::Cube(), {0, 0, 0}, {1, 1, 1});
  Cutter& cutter = MakeCutter();
  int calls = 0;
  const auto count = [&](const CutInfo&, const CreationData&) { ++calls; };
  // The cube ends at y = 0.5, so a plane at y = 3 misses it. The return value says whether a cut
  // was attempted, not whether pieces were made; a zero normal or a disabled target gives false.
  EXPECT_TRUE(cutter.Cut(target, {0, 3, 0}, {0, 1, 0}, count));  // tried, and missed
  EXPECT_FALSE(cutter.Cut(target, {0, 0, 0}, {0, 0, 0}, count));
  target.SetEnabled(false);
  EXPECT_FALSE(cutter.Cut(target, {0, 0, 0}, {0, 1, 0}, count));
  // Gives any deferred callback or destruction a frame to happen before the checks below.
  engine_.Step();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(target.Owner().IsBeingDestroyed());
}

TEST_F(CutterTest, AnAsynchronousCutCreatesThePiecesAtTheEndOfTheNextFrame) {
  SliceTarget& target = MeshTarget(PrimitiveMeshes::Sphere(1.0f, 32), {0, 0, 0}, {1, 1, 1});
  Cutter& cutter = MakeCutter();
  cutter.asynchronous = true;
  Handle<SceneObject> original(&target.Owner());
  int calls = 0;
  long long frame = -1;
  // The callback runs during a later step, so the locals it captures by reference must outlive
  // that step.
  ASSERT_TRUE(cutter.Cut(target, {0, 0, 0}, {0, 1, 0}, [&](const CutInfo&, const CreationData& c) {
    ++calls;
    frame = Engine::Current().GetClock().frameCount;
    EXPECT_EQ(c.pieces.size(), 2u);
  }));
  const long long asked = Engine::Current().GetClock().frameCount;
  engine_.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frame, asked + 1);
  // One more frame removes the original, and the callback must not run a second time.
  engine_.Step();
  EXPECT_FALSE(original);
  EXPECT_EQ(calls, 1);
}

TEST_F(CutterTest, ShatterCutsEachPieceAgain) {
  SliceTarget& target = MeshTarget(PrimitiveMeshes::Cube({1, 1, 0.1f}), {0, 0, 0}, {1, 1, 1});
  target.pieceKind = PieceKind::AsTheyAre;
  const float volume = MeshVolume(*target.Owner().GetComponent<MeshFilter>()->mesh);
  Cutter& cutter = MakeCutter();
  // Without separation the pieces stay in place, so the later planes through the same point still
  // cross them.
  cutter.separationDistance = 0.0f;
  const std::vector<glm::vec3> normals{{1, 0.1f, 0}, {0.1f, 1, 0},  {1, 1, 0.2f},   {1, -1, 0.1f},
                                       {1, 1, 0.3f}, {-1, 1, 0.2f}, {0.5f, 1, 0.1f}};
  size_t next = 0;
  // Each cut asks for one normal, so next also counts the cuts: 1 + 2 + 4 = 7 for a depth of 3.
  // The list holds seven, so it does not wrap here.
  cutter.Shatter(target, {0.01f, 0.02f, 0}, 3, [&] { return normals[next++ % normals.size()]; });
  engine_.Step();
  // One cut, then one for each of its two pieces, then one for each of the four; planes through
  // one point of a thin pane leave at most six wedges.
  EXPECT_EQ(next, 7u);
  float sum = 0.0f;
  int shards = 0;
  for (SliceTarget* t : FindObjectsOfType<SliceTarget>()) {
    const Mesh& mesh = *t->Owner().GetComponent<MeshFilter>()->mesh;
    // An empty string means that no fault was found in the closed surface.
    EXPECT_EQ(ClosedSurfaceFault(mesh), "");
    sum += MeshVolume(mesh);
    ++shards;
  }
  EXPECT_GE(shards, 5);
  EXPECT_LE(shards, 6);
  EXPECT_NEAR(sum, volume, volume * 1e-3f);
}

// A bar of three bones, bent 90 degrees at the second: the cut happens in the bent pose, which
// the bind pose does not even reach.
class RagdollCutTest : public CutterTest {
 protected:
  RagdollCutTest() {
    // Nine points 0.25 apart give a bar from y = 0 to y = 2.
    std::vector<glm::vec2> path;
    for (int i = 0; i <= 8; ++i) path.emplace_back(0.0f, 0.25f * static_cast<float>(i));
    auto mesh = std::make_shared<Mesh>(SweptSquare(path, 0.1f));
    for (const glm::vec3& p : mesh->positions) {
      BoneWeights w;
      // Each vertex follows one bone: y = 0.75 goes to bone 0, y = 1.25 to bone 1 and y = 1.5 to
      // bone 2. Only the index is set; the weights keep their defaults.
      w.bones[0] = static_cast<std::uint16_t>(p.y < 1.0f ? 0 : (p.y < 1.5f ? 1 : 2));
      mesh->skin.push_back(w);
    }
    const float starts[3] = {0.0f, 1.0f, 1.5f};
    Transform* parent = nullptr;
    for (int b = 0; b < 3; ++b) {
      SceneObject* bone = CreateObject("bone" + std::to_string(b), parent);
      bone->GetTransform().SetPosition({0, starts[b], 0});
      auto* body = bone->AddComponent<Rigidbody>();
      // Kinematic bodies are not moved by gravity or joints, so the pose stays exact while frames
      // are stepped.
      body->SetIsKinematic(true);
      body->SetCenterOfMass({0, 0.25f, 0});
      if (parent) {
        // The joint sits on the child bone and points to its parent, so the joint on bone 1 links
        // bones 0 and 1, and the one on bone 2 links bones 1 and 2.
        auto* joint = bone->AddComponent<ConfigurableJoint>();
        joint->connectedBody = parent->Owner().GetComponent<Rigidbody>();
      }
      // Must be taken while the bar is still straight, and in the same order as the renderer's
      // bones, because the vertex indices select from both lists.
      mesh->bindPoses.push_back(glm::inverse(bone->GetTransform().LocalToWorldMatrix()));
      bones_.push_back(bone);
      parent = &bone->GetTransform();
    }
    SceneObject* body = CreateObject("body");
    renderer_ = body->AddComponent<SkinnedMeshRenderer>();
    renderer_->sharedMesh = mesh;
    for (SceneObject* bone : bones_) renderer_->bones.emplace_back(bone);
    target_ = body->AddComponent<SliceTarget>();
    target_->pieceKind = PieceKind::RagdollParts;
    engine_.Step();
    // Bone 2 is a child of bone 1, so its offset of 0.5 along y turns with it: it moves from (0,
    // 1.5) to (-0.5, 1).
    bones_[1]->GetTransform().SetLocalEulerAngles({0, 0, 90});  // bars 1 and 2 now point to -x
    engine_.Step();
  }

  std::vector<SceneObject*> bones_;
  SkinnedMeshRenderer* renderer_ = nullptr;
  SliceTarget* target_ = nullptr;
};

TEST_F(RagdollCutTest, PiecesFollowThePoseAndTheBonesOfTheirSideAndOnlyCrossingJointsGo) {
  Mesh posed;
  renderer_->BakeMesh(posed);
  Cutter& cutter = MakeCutter();
  // Kept outside the callback so that MoveApart can wait until the unmoved pieces have been
  // compared with the pose.
  CreationData made;
  CutInfo cutInfo;
  // Between the upright bar (body centre x = 0) and the bent bars (x = -0.25 and -0.75).
  ASSERT_TRUE(cutter.Cut(*target_, {-0.15f, 0, 0}, {-1, 0, 0},
                         [&](const CutInfo& info, const CreationData& c) {
                           cutInfo = info;
                           made = c;
                         }));
  ASSERT_EQ(made.pieces.size(), 2u);

  float volume = 0.0f;
  for (const CreatedPiece& piece : made.pieces) {
    const auto* part = piece.object->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(part, nullptr);
    const Mesh& mesh = *part->sharedMesh;
    EXPECT_EQ(ClosedSurfaceFault(mesh), "");
    volume += MeshVolume(mesh);
    std::vector<glm::vec3> positions, normals;
    // The piece's mesh is stored in the pose it was cut in, so skinning it with bones that have
    // not moved since must return the same positions.
    SkinnedMeshRenderer::Skin(mesh, part->SkinMatrices(), positions, normals);
    for (size_t v = 0; v < positions.size(); ++v) {
      // Drawn where the posed mesh was, on its own side of the plane ...
      ASSERT_NEAR(glm::length(positions[v] - mesh.positions[v]), 0.0f, 1e-4f);
      // The normal points to -x, so side +1 lies at x < -0.15. A vertex at x = -0.25 gives 0.25 -
      // 0.15 = 0.1, positive as its side requires.
      ASSERT_GE((-positions[v].x - 0.15f) * static_cast<float>(piece.side), -1e-4f);
      // ... and bound only to the bones of that side.
      const BoneWeights& w = mesh.skin[v];
      float total = 0.0f;
      for (int k = 0; k < 4; ++k) {
        // A slot without weight has no influence, so its bone index is not checked.
        if (w.weights[k] <= 0.0f) continue;
        total += w.weights[k];
        // Bone 0 is the upright bar and belongs to side -1; bones 1 and 2 belong to side +1.
        ASSERT_EQ(w.bones[k] == 0, piece.side < 0) << "vertex " << v << " bone " << w.bones[k];
      }
      ASSERT_NEAR(total, 1.0f, 1e-5f);
    }
  }
  EXPECT_NEAR(volume, MeshVolume(posed), MeshVolume(posed) * 1e-3f);

  // Each side's bones move away from the plane: the upright bar to +x, the bent ones to -x.
  cutter.MoveApart(cutInfo, made);
  EXPECT_NEAR(bones_[0]->GetTransform().Position().x, 0.1f, 1e-6f);
  EXPECT_NEAR(bones_[1]->GetTransform().Position().x, -0.1f, 1e-6f);
  // Bone 2 started at x = -0.5 and moves by 0.1 in total. Being a child of bone 1, it would end at
  // -0.7 if it were shifted once with its parent and once more by itself.
  EXPECT_NEAR(bones_[2]->GetTransform().Position().x, -0.6f, 1e-6f);

  // The original's renderer may be destroyed by the step: only a handle may look at it then.
  const Handle<SkinnedMeshRenderer> original(renderer_);
  engine_.Step();
  // The plane separates bones 0 and 1, so their joint goes; bones 1 and 2 lie on the same side and
  // stay connected.
  EXPECT_EQ(bones_[1]->GetComponent<ConfigurableJoint>(), nullptr);
  EXPECT_NE(bones_[2]->GetComponent<ConfigurableJoint>(), nullptr);
  // Destroyed, disabled, inactive or about to be destroyed are all accepted: what matters is that
  // the original is no longer drawn beside its pieces.
  EXPECT_FALSE(original && original->Enabled() && original->Owner().ActiveInHierarchy() &&
               !original->Owner().IsBeingDestroyed());
}

}  // namespace
}  // namespace engine::testing
