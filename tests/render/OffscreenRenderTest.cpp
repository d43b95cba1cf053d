// The picture itself, drawn by OpenGL ES on SDL's offscreen driver: a known scene, with every
// kind of draw placed where only its own colour can be, checked pixel by pixel in the PNG the
// screenshot writes. Skipped only where no GL context can be made at all.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

bool GlAvailable(std::string* why) {
  WindowOptions options;
  options.width = 16;
  options.height = 16;
  options.offscreen = true;
  return Window::Create(options, why) != nullptr;
}

class FullScreenQuad : public OverlaySource {
 public:
  void DrawOverlay(OverlayParts& parts, glm::ivec2) override {
    const glm::vec2 corners[4] = {{500, 0}, {540, 0}, {540, 40}, {500, 40}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list_.Clear();
    list_.AddQuad(nullptr, corners, uvs, {0, 1, 1, 1});
    // Clipped away but for its left half.
    const glm::vec2 clipped[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    list_.AddQuad(nullptr, clipped, uvs, {1, 1, 0, 1}, {0, 0, 20, 40});
    parts.Add(list_);
  }

 private:
  ScreenDrawList list_;
};

// 540 x 960 pixels, camera size 5: 96 pixels a world unit, the world origin at (270, 480).
class OffscreenRenderTest : public testing::RenderFixture {
 protected:
  void SetUp() override {
    std::string why;
    if (!GlAvailable(&why)) GTEST_SKIP() << "no OpenGL ES context can be made here: " << why;
    Camera* camera = AddCamera();
    camera->backgroundColour = {0.0f, 0.0f, 0.2f, 1.0f};
    // Shining along +z, straight at the fronts: ambient 0.4 plus 0.6 gives the full colour.
    CreateObject("Sun")->AddComponent<Light>()->intensity = 0.6f;
  }

  MeshRenderer* Cube(const std::string& name, glm::vec3 position, glm::vec4 colour) {
    MeshRenderer* cube = AddMesh(name, PrimitiveMeshes::Cube(), position);
    cube->material()->colour = colour;
    return cube;
  }

  Image Shoot() {
    engine.Step();
    const std::string file = (std::filesystem::path(folder.Path()) / "shot.png").string();
    EXPECT_TRUE(renderer->SaveScreenshot(file));
    Image image;
    std::string error;
    EXPECT_TRUE(ImageFile::ReadPng(file, image, &error)) << error;
    return image;
  }

  testing::TempDir folder;
};

// x, y from the bottom-left of the picture.
::testing::AssertionResult PixelIs(const Image& image, int x, int y, glm::ivec3 expected,
                                   int tolerance = 12) {
  const glm::ivec4 p(image.Pixel(x, y));
  const glm::ivec3 d = glm::abs(glm::ivec3(p) - expected);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is (" << p.r << ", " << p.g << ", " << p.b
         << "), expected (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(OffscreenRenderTest, EveryKindOfDrawLandsWhereTheCameraPutsIt) {
  Cube("Red", {-1.5f, 2.5f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  Cube("Flashed", {1.5f, 2.5f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f})
      ->material()
      ->SetFloat("_EffectAmount", 1.0f);

  SpriteRenderer* sprite = CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::FromTexture(Texture::White());
  sprite->sprite->pixelsPerUnit = 1.0f;  // the 1-pixel texture as one world unit
  sprite->colour = {0.0f, 1.0f, 0.0f, 1.0f};
  sprite->GetTransform().SetPosition({-1.5f, 0.0f, 0.0f});

  // A skinned quad bound at (1.5, 0) whose bone has since moved down by 2.5.
  SceneObject* body = CreateObject("Body");
  SceneObject* bone = CreateObject("Bone", &body->GetTransform());
  std::shared_ptr<Mesh> quad = PrimitiveMeshes::Quad({0.8f, 0.8f});
  for (glm::vec3& p : quad->positions) p += glm::vec3(1.5f, 0.0f, 0.0f);
  quad->skin.assign(quad->positions.size(), BoneWeights{});
  quad->bindPoses = {glm::mat4(1.0f)};
  SkinnedMeshRenderer* skinned = body->AddComponent<SkinnedMeshRenderer>();
  skinned->sharedMesh = quad;
  skinned->bones = {bone};
  skinned->material()->shading = Shading::Unlit;
  skinned->material()->colour = {1.0f, 1.0f, 0.0f, 1.0f};
  bone->GetTransform().SetLocalPosition({0.0f, -2.5f, 0.0f});

  ParticleSystem* burst = CreateObject("Burst")->AddComponent<ParticleSystem>();
  burst->playOnAwake = false;
  burst->rateOverTime = 0.0f;
  burst->shape.type = EmitterShape::Point;
  burst->startSpeed = 0.0f;
  burst->startSize = 0.6f;
  burst->startColour = {1.0f, 0.0f, 1.0f, 1.0f};
  burst->bursts = {{0.0f, 5, 1, 0.01f}};
  burst->GetTransform().SetPosition({-1.5f, -2.5f, 0.0f});
  burst->Play();

  // Two cubes on one spot: the nearer one (smaller z, toward the camera) hides the other.
  Cube("Behind", {0.0f, -4.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
  Cube("InFront", {0.0f, -4.0f, -2.0f}, {1.0f, 1.0f, 1.0f, 1.0f});

  FullScreenQuad overlay;
  renderer->AddOverlay(&overlay);
  const Image image = Shoot();
  renderer->RemoveOverlay(&overlay);

  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  EXPECT_TRUE(PixelIs(image, 126, 720, {255, 0, 0}));  // left and up
  const glm::ivec4 flashed(image.Pixel(414, 720));
  EXPECT_GT(flashed.g, 140) << "the effect should wash the red toward white";
  EXPECT_GT(flashed.r, 230);
  EXPECT_TRUE(PixelIs(image, 126, 480, {0, 255, 0}));        // the sprite
  EXPECT_TRUE(PixelIs(image, 414, 240, {255, 255, 0}));      // the skinned quad, moved by its bone
  EXPECT_TRUE(PixelIs(image, 414, 480, {0, 0, 51}));         // ... and not where it was bound
  EXPECT_TRUE(PixelIs(image, 126, 240, {255, 0, 255}, 40));  // the particles
  EXPECT_TRUE(PixelIs(image, 270, 96, {255, 255, 255}));     // the nearer cube
  EXPECT_TRUE(PixelIs(image, 520, 20, {0, 255, 255}));       // the overlay, in screen pixels
  EXPECT_TRUE(PixelIs(image, 10, 20, {255, 255, 0}));        // inside the clip
  EXPECT_TRUE(PixelIs(image, 30, 20, {0, 0, 51}));           // outside the clip
  EXPECT_TRUE(PixelIs(image, 270, 900, {0, 0, 51}));         // empty sky
}

TEST_F(OffscreenRenderTest, GreyingAnEnemyShowsOnlyOnThatEnemy) {
  auto shared = std::make_shared<Material>();
  shared->colour = {0.0f, 0.8f, 0.0f, 1.0f};
  MeshRenderer* killed = AddMesh("Killed", PrimitiveMeshes::Cube(), {-1.0f, 0.0f, 0.0f});
  MeshRenderer* alive = AddMesh("Alive", PrimitiveMeshes::Cube(), {1.0f, 0.0f, 0.0f});
  killed->SetSharedMaterial(shared);
  alive->SetSharedMaterial(shared);
  killed->material()->colour = {0.5f, 0.5f, 0.5f, 1.0f};
  const Image image = Shoot();
  EXPECT_TRUE(PixelIs(image, 174, 480, {128, 128, 128}));
  EXPECT_TRUE(PixelIs(image, 366, 480, {0, 204, 0}));
}

TEST_F(OffscreenRenderTest, LinesAndDebugLinesShowOnTop) {
  Cube("Wall", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
  LineRenderer* line = CreateObject("Aim")->AddComponent<LineRenderer>();
  line->positions = {{-2.0f, 3.0f, 0.0f}, {2.0f, 3.0f, 0.0f}};
  line->startWidth = line->endWidth = 0.5f;
  line->startColour = line->endColour = {1.0f, 0.5f, 0.0f, 1.0f};
  // At y = 0.1: pixel row 489.6, clear of any rounding between two rows.
  renderer->Debug().Add({-2.0f, 0.1f, 0.0f}, {2.0f, 0.1f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  const Image image = Shoot();
  EXPECT_TRUE(PixelIs(image, 270, 768, {255, 128, 0}));
  EXPECT_TRUE(PixelIs(image, 270, 489, {255, 255, 255}, 2));  // over the wall
  EXPECT_TRUE(PixelIs(image, 270, 480, {0, 0, 255}));         // the wall beside the line
}

TEST_F(OffscreenRenderTest, AScreenshotBeforeAnyFrameFailsWithAReason) {
  std::vector<std::string> errors;
  Log::SetListener([&](LogLevel level, const std::string& message) {
    if (level == LogLevel::Error) errors.push_back(message);
  });
  EXPECT_FALSE(renderer->SaveScreenshot((std::filesystem::path(folder.Path()) / "x.png").string()));
  engine.Step();
  EXPECT_FALSE(
      renderer->SaveScreenshot((std::filesystem::path(folder.Path()) / "no/such/x.png").string()));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("no frame has been rendered yet"), std::string::npos);
  EXPECT_NE(errors[1].find("cannot write the image"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace engine
