// The GL device sets for each draw only what differs from the draw before it: each draw must
// still look as it would on its own, whatever the one before left set (a clip, the flash, a
// texture, blending, a vertex array an upload bound). Drawn offscreen; skipped only where no GL
// context can be made at all.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/GlDevice.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 32;

class GlDeviceStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.offscreen = true;
    std::string why;
    window_ = Window::Create(options, &why);
    if (!window_) GTEST_SKIP() << "no OpenGL ES context can be made here: " << why;
    ASSERT_TRUE(device_.Init(&why)) << why;
    frame_.size = {kWidth, kHeight};
    RenderPass& pass = frame_.passes.emplace_back();
    pass.viewport = {0, 0, kWidth, kHeight};
    pass.clearColour = true;
    pass.depthTest = false;
    pass.viewProjection = glm::ortho(0.0f, float(kWidth), 0.0f, float(kHeight), -1.0f, 1.0f);
  }

  // A square of 16 pixels from (x, y), from the frame's own vertices.
  DrawItem& StreamSquare(int x, int y, glm::vec4 colour) {
    const auto base = static_cast<std::uint32_t>(frame_.vertices.size());
    const glm::vec2 low(x, y);
    for (glm::vec2 corner :
         {glm::vec2(0, 0), glm::vec2(16, 0), glm::vec2(16, 16), glm::vec2(0, 16)}) {
      frame_.vertices.push_back(
          {glm::vec3(low + corner, 0.0f), glm::vec3(0.0f), glm::vec2(0.0f), glm::vec4(1.0f)});
    }
    DrawItem& item = frame_.passes[0].items.emplace_back();
    item.firstIndex = static_cast<std::uint32_t>(frame_.indices.size());
    item.indexCount = 6;
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) frame_.indices.push_back(base + k);
    item.texture = Texture::White();
    item.colour = colour;
    return item;
  }

  glm::ivec3 Pixel(const Image& image, int x, int y) { return glm::ivec3(image.Pixel(x, y)); }

  std::unique_ptr<Window> window_;
  GlDevice device_;
  RenderFrame frame_;
};

TEST_F(GlDeviceStateTest, EachDrawLooksAsOnItsOwnWhateverTheDrawBeforeLeftSet) {
  DrawItem& flashedAndClipped = StreamSquare(0, 0, {1, 0, 0, 1});
  flashedAndClipped.effectAmount = 1.0f;
  flashedAndClipped.clip = {0, 0, 8, 16};
  StreamSquare(16, 0, {0, 1, 0, 1});  // neither flashed nor clipped
  auto blue = std::make_shared<Texture>(Image(1, 1, {0, 0, 255, 255}));
  StreamSquare(32, 0, {1, 1, 1, 1}).texture = blue;
  StreamSquare(48, 0, {1, 1, 1, 1});                       // the same but for its texture: white
  DrawItem& shade = StreamSquare(16, 0, {0, 0, 0, 0.5f});  // over the green square's
  shade.blended = true;
  shade.clip = {24, 0, 8, 16};  // right half
  // A mesh uploaded in the middle of the pass, then a draw of the frame's own vertices again,
  // opaque though its colour is see-through.
  DrawItem& mesh = frame_.passes[0].items.emplace_back();
  mesh.mesh = PrimitiveMeshes::Quad();
  mesh.indexCount = static_cast<std::uint32_t>(mesh.mesh->indices.size());
  mesh.model = glm::scale(glm::translate(glm::mat4(1.0f), {8, 24, 0}), {16, 16, 1});
  mesh.texture = Texture::White();
  mesh.colour = {1, 1, 0, 1};
  StreamSquare(16, 16, {0, 1, 1, 0.5f});

  Image image;
  RenderStats stats;
  std::string error;
  ASSERT_TRUE(device_.Capture(frame_, image, stats, &error)) << error;
  const glm::ivec3 washedRed = Pixel(image, 4, 8);
  EXPECT_EQ(washedRed.r, 255);
  EXPECT_GT(washedRed.g, 140);
  EXPECT_EQ(Pixel(image, 12, 8), glm::ivec3(0, 0, 0));    // clipped away
  EXPECT_EQ(Pixel(image, 20, 8), glm::ivec3(0, 255, 0));  // no flash, no clip
  EXPECT_NEAR(Pixel(image, 28, 8).g, 128, 2);             // shaded by the blended draw
  EXPECT_EQ(Pixel(image, 40, 8), glm::ivec3(0, 0, 255));  // its own texture
  EXPECT_EQ(Pixel(image, 56, 8), glm::ivec3(255, 255, 255));
  EXPECT_EQ(Pixel(image, 8, 24), glm::ivec3(255, 255, 0));  // the mesh
  EXPECT_EQ(Pixel(image, 24, 24), glm::ivec3(0, 255, 255));
}

}  // namespace
}  // namespace engine
