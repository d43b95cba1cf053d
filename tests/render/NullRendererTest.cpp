// What the renderer does with the scene without a GPU: which draws a frame holds and in what
// order, and when meshes and textures go to (and leave) the GPU.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

// Steps a headless engine and checks the renderer's bookkeeping instead of a picture. Frame
// advances one frame and returns its counts of draws, uploads and resident meshes; tests about
// order read the passes and items of LastFrame after a step. Overlay tests feed in quads through a
// small OverlaySource, and the last tests collect log messages to see that a lasting problem is
// not repeated on each frame. Scene changes show up only after the next step.
class NullRendererTest : public testing::RenderFixture {
 protected:
  // Each call moves the scene on by one frame, so a second look at the same frame has to go
  // through renderer->Stats().
  const RenderStats& Frame() {
    engine.Step();
    return renderer->Stats();
  }
};

TEST_F(NullRendererTest, InstallingTwiceKeepsOneRenderer) {
  RenderOptions options;
  options.headless = true;
  // The fixture has a renderer installed already; the second call hands back that same object.
  EXPECT_EQ(InstallRendering(engine.Get(), options), renderer);
  EXPECT_NE(dynamic_cast<NullRenderer*>(renderer), nullptr);
  EXPECT_EQ(Input::ScreenSize(), glm::ivec2(540, 960));
}

TEST_F(NullRendererTest, AMeshUploadsOnceAndAgainOnlyAfterItChanges) {
  AddCamera();
  std::shared_ptr<Mesh> mesh = PrimitiveMeshes::Cube();
  AddMesh("A", mesh);
  AddMesh("B", mesh, {2, 0, 0});  // the same mesh: one GPU copy

  struct Step {
    const char* what;
    std::function<void()> action;
    int meshUploads;
  };
  // The steps run in order on one scene, each starting from what the last one left. A and B share
  // the cube, so marking it changed costs one upload, not two.
  const Step steps[] = {
      {"first frame", [] {}, 1},
      {"nothing changed", [] {}, 0},
      {"edited and marked changed",
       [&] {
         mesh->positions[0].x += 0.1f;
         mesh->Changed();
       },
       1},
      {"edited but not marked", [&] { mesh->positions[0].x += 0.1f; }, 0},
      {"a different mesh in one filter",
       [&] { FindObjectByName("B")->GetComponent<MeshFilter>()->mesh = PrimitiveMeshes::Quad(); },
       1},
  };
  for (const Step& step : steps) {
    step.action();
    EXPECT_EQ(Frame().meshUploads, step.meshUploads) << step.what;
  }
  // The cube is still held by A and the quad by B.
  EXPECT_EQ(renderer->Stats().meshesResident, 2);
}

TEST_F(NullRendererTest, AMeshNobodyHoldsLeavesTheGpu) {
  AddCamera();
  MeshRenderer* piece = AddMesh("Piece", PrimitiveMeshes::Cube());
  EXPECT_EQ(Frame().meshesResident, 1);
  // The mesh was passed straight to AddMesh, so the test keeps no reference that would hold it
  // resident. The piece pointer must not be used after the next step.
  Destroy(&piece->Owner());
  engine.Step();  // destroyed at the end of this frame
  EXPECT_EQ(Frame().meshesResident, 0);
  // A new mesh, possibly at the freed address, is uploaded as new.
  AddMesh("Next", PrimitiveMeshes::Cube());
  EXPECT_EQ(Frame().meshUploads, 1);
}

TEST_F(NullRendererTest, ASkinnedBodyUploadsOnceWhileItsBonesMove) {
  AddCamera();
  auto mesh = PrimitiveMeshes::Quad();
  mesh->skin.assign(mesh->positions.size(), BoneWeights{});
  // One bind pose for the one bone assigned below.
  mesh->bindPoses = {glm::mat4(1.0f)};
  SceneObject* body = CreateObject("Body");
  SceneObject* bone = CreateObject("Bone", &body->GetTransform());
  SkinnedMeshRenderer* skinned = body->AddComponent<SkinnedMeshRenderer>();
  skinned->sharedMesh = mesh;
  skinned->bones = {bone};
  EXPECT_EQ(Frame().meshUploads, 1);
  for (int frame = 1; frame <= 3; ++frame) {
    // The bone goes to 0.1, 0.2 and 0.3 while the mesh itself stays unedited, so there is nothing
    // new to upload.
    bone->GetTransform().SetLocalPosition({0.1f * frame, 0, 0});
    EXPECT_EQ(Frame().meshUploads, 0) << frame;
  }
}

TEST_F(NullRendererTest, TextureVersionsDriveTheirUploads) {
  AddCamera();
  auto texture = std::make_shared<Texture>(Image(4, 4, {255, 0, 0, 255}));
  SpriteRenderer* sprite = CreateObject("Coin")->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::FromTexture(texture);
  EXPECT_EQ(Frame().textureUploads, 1);
  EXPECT_EQ(Frame().textureUploads, 0);
  texture->MutablePixels().SetPixel(0, 0, {0, 255, 0, 255});
  // As with meshes, the upload follows from Changed.
  texture->Changed();
  EXPECT_EQ(Frame().textureUploads, 1);
}

TEST_F(NullRendererTest, OnlyActiveEnabledRenderersOnVisibleLayersDraw) {
  Camera* camera = AddCamera();
  AddMesh("Shown", PrimitiveMeshes::Cube());
  MeshRenderer* hidden = AddMesh("Hidden", PrimitiveMeshes::Cube());
  MeshRenderer* disabled = AddMesh("Disabled", PrimitiveMeshes::Cube());
  MeshRenderer* layered = AddMesh("OnLayer9", PrimitiveMeshes::Cube());
  hidden->Owner().SetActive(false);
  disabled->SetEnabled(false);
  layered->Owner().SetLayer(9);
  // Of the four cubes the inactive and the disabled one drop out, which leaves two draws of 12
  // triangles each.
  EXPECT_EQ(Frame().draws, 2);
  EXPECT_EQ(renderer->Stats().triangles, 24);
  // Clears bit 9 alone, so the cube on layer 9 is left out and only Shown remains.
  camera->cullingMask = ~(1u << 9);
  EXPECT_EQ(Frame().draws, 1);
}

TEST_F(NullRendererTest, OpaqueDrawsComeFirstThenBlendedByOrderAndFromTheBack) {
  AddCamera();
  auto blendedAt = [&](const std::string& name, glm::vec3 position, int order) {
    SpriteRenderer* sprite = CreateObject(name)->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromTexture(Texture::White());
    sprite->GetTransform().SetPosition(position);
    sprite->sortingOrder = order;
    return sprite;
  };
  SpriteRenderer* near = blendedAt("near", {0, 0, -1}, 0);
  SpriteRenderer* first = blendedAt("far", {0, 0, 3}, 0);
  blendedAt("besideFar", {2, 0, 3}, 0);  // ties with far: drawn after it, as collected
  // The farthest sprite, yet drawn last: a higher sortingOrder counts before depth.
  blendedAt("onTop", {0, 0, 5}, 2);
  AddMesh("farCube", PrimitiveMeshes::Cube(), {0, 0, 4});
  MeshRenderer* nearCube = AddMesh("nearCube", PrimitiveMeshes::Cube(), {0, 0, 1});
  const auto drawn = [&] {
    engine.Step();
    std::vector<glm::vec2> placed;  // depth and x of each draw, in drawing order
    for (const DrawItem& item : renderer->LastFrame().passes[0].items) {
      placed.push_back({item.model[3].z, item.model[3].x});
    }
    return placed;
  };
  // Pairs are (z, x). The cubes come first, nearest to farthest: 1, then 4. Then the sprites of
  // order 0 from the back: the two at 3 in the order they were collected, then -1. The sprite at 5
  // has order 2 and ends the list.
  EXPECT_EQ(drawn(), (std::vector<glm::vec2>{{1, 0}, {4, 0}, {3, 0}, {3, 2}, {-1, 0}, {5, 0}}));
  // The next frame draws only what is there now, in the same order.
  first->SetEnabled(false);
  EXPECT_EQ(drawn(), (std::vector<glm::vec2>{{1, 0}, {4, 0}, {3, 2}, {-1, 0}, {5, 0}}));

  // Each frame keeps the last one's order only where it still holds.
  struct Move {
    const char* what;
    std::function<void()> move;
    std::vector<glm::vec2> order;
  };
  // The moves add up: each expected order includes the changes made by the moves above it.
  const Move moves[] = {
      {"enabled again: now collected after the sprite beside it, which it ties with",
       [&] { first->SetEnabled(true); },
       {{1, 0}, {4, 0}, {3, 2}, {3, 0}, {-1, 0}, {5, 0}}},
      {"nothing moved", [] {}, {{1, 0}, {4, 0}, {3, 2}, {3, 0}, {-1, 0}, {5, 0}}},
      {"the near cube behind the far one",
       [&] {
         // From z = 1 to 6, past the cube at 4, so the two opaque draws swap.
         nearCube->GetTransform().SetPosition({0, 0, 6});
       },
       {{4, 0}, {6, 0}, {3, 2}, {3, 0}, {-1, 0}, {5, 0}}},
      {"the near sprite ties with the far ones: first, as it is collected first",
       [&] {
         near->GetTransform().SetPosition({-2, 0, 3});
       },
       {{4, 0}, {6, 0}, {3, -2}, {3, 2}, {3, 0}, {5, 0}}},
  };
  for (const Move& move : moves) {
    move.move();
    EXPECT_EQ(drawn(), move.order) << move.what;
  }
}

// An overlay that hands over one 10 by 10 pixel quad in a given colour at each call and notes the
// screen size it was given. The order passed in decides its place among the overlays.
class CountingOverlay : public OverlaySource {
 public:
  CountingOverlay(int order, glm::vec4 colour) : order_(order), colour_(colour) {}
  void DrawOverlay(OverlayParts& parts, glm::ivec2 screen) override {
    seen = screen;
    const glm::vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The list outlives the call, so last frame's quad has to go before this one is added.
    list_.Clear();
    list_.AddQuad(nullptr, corners, uvs, colour_);
    parts.Add(list_);
  }
  int OverlayOrder() const override { return order_; }
  glm::ivec2 seen{0};

 private:
  int order_;
  glm::vec4 colour_;
  ScreenDrawList list_;
};

TEST_F(NullRendererTest, OverlaysDrawAfterTheCamerasInTheirOrderAndDebugLinesOnTop) {
  AddCamera();
  AddMesh("Cube", PrimitiveMeshes::Cube());
  // Added first but with order 10, so the canvas with order 0 must still be drawn before it.
  CountingOverlay ads(10, {1, 0, 0, 1});
  CountingOverlay canvas(0, {0, 1, 0, 1});
  renderer->AddOverlay(&ads);
  renderer->AddOverlay(&canvas);
  renderer->Debug().Add({0, 0, 0}, {1, 1, 0});
  engine.Step();

  const RenderFrame& frame = renderer->LastFrame();
  // The camera's pass, one for both overlays, and one for the debug lines.
  ASSERT_EQ(frame.passes.size(), 3u);
  EXPECT_EQ(canvas.seen, glm::ivec2(540, 960));
  const RenderPass& overlay = frame.passes[1];
  EXPECT_FALSE(overlay.depthTest);
  ASSERT_EQ(overlay.items.size(), 1u);  // same texture and clip: one batch
  ASSERT_TRUE(overlay.items[0].screenSpace);
  const auto colourOf = [&](uint32_t index) {
    return frame.screenVertices[frame.indices[index]].colour;
  };
  EXPECT_EQ(colourOf(overlay.items[0].firstIndex), glm::vec4(0, 1, 0, 1));      // canvas first
  // A quad takes six indices, two triangles of three, so the second quad starts at firstIndex + 6.
  EXPECT_EQ(colourOf(overlay.items[0].firstIndex + 6), glm::vec4(1, 0, 0, 1));  // then the ads
  EXPECT_EQ(frame.passes[2].items.at(0).primitive, Primitive::Lines);

  // Debug lines last one frame; removed overlays are not asked again.
  renderer->RemoveOverlay(&ads);
  // Both overlays are locals of this test and the renderer was given their addresses, so they are
  // taken out before they go out of scope.
  renderer->RemoveOverlay(&canvas);
  engine.Step();
  EXPECT_EQ(renderer->LastFrame().passes.size(), 1u);
}

TEST_F(NullRendererTest, TimedDebugLinesStayAndHiddenOnesAreNotDrawn) {
  AddCamera();
  // Lasts 0.5 seconds: still there after 0.4, gone once 0.2 more have passed. Its pass exists only
  // while there is a visible line, so the pass count drops from 2 to 1.
  renderer->Debug().Add({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1}, 0.5f);
  engine.StepSeconds(0.4);
  EXPECT_EQ(renderer->LastFrame().passes.size(), 2u);
  renderer->Debug().SetVisible(false);
  engine.Step();
  EXPECT_EQ(renderer->LastFrame().passes.size(), 1u);
  renderer->Debug().SetVisible(true);
  engine.StepSeconds(0.2);
  EXPECT_EQ(renderer->LastFrame().passes.size(), 1u);
}

TEST_F(NullRendererTest, AMeshWithIndicesPastItsVerticesIsReportedOncePerEdit) {
  std::vector<std::string> errors;
  Log::SetListener([&](LogLevel level, const std::string& message) {
    if (level == LogLevel::Error) errors.push_back(message);
  });
  AddCamera();
  auto broken = PrimitiveMeshes::Quad();
  broken->name = "Shard";
  // The quad has 4 vertices, so 3 is the highest valid index.
  broken->indices.back() = 7;
  AddMesh("Glass", broken);
  engine.Step(3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Mesh 'Shard' has indices past its 4 vertices"), std::string::npos);
  broken->indices.back() = 3;
  broken->Changed();
  engine.Step(3);
  // The mended mesh adds no error in three more frames, so the count stays at one.
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(NullRendererTest, MissingPiecesAreReportedOnceAndNothingBreaks) {
  std::vector<std::string> warnings;
  Log::SetListener([&](LogLevel level, const std::string& message) {
    if (level == LogLevel::Warning) warnings.push_back(message);
  });
  engine.Step(3);  // no camera
  AddCamera();
  AddMesh("NoMesh", nullptr);
  engine.Step(3);
  // Each problem lasted three frames but gives one warning, in the order in which they arose.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("No camera"), std::string::npos);
  EXPECT_NE(warnings[1].find("'NoMesh' has no MeshFilter with a mesh"), std::string::npos);
}

}  // namespace
}  // namespace engine
