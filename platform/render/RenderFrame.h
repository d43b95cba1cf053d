#pragma once
// One frame as the renderer hands it to a drawing backend: passes of resolved draws, with every
// generated vertex of the frame in one shared buffer. Built by FrameBuilder from the scene; the
// GL backend draws it, the null backend only accounts for it. The last frame is kept so that a
// screenshot can draw it again.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/render/Texture.h"

namespace engine {

struct RenderVertex {
  // Left unset on purpose: the frame's buffer grows by tens of thousands of vertices a frame
  // that are written at once, and clearing them first costs as much as the skinning.
  RenderVertex() {}  // NOLINT(modernize-use-equals-default): = default would zero on resize
  RenderVertex(glm::vec3 p, glm::vec3 n, glm::vec2 t, glm::vec4 c)
      : position(p), normal(n), uv(t), colour(c) {}

  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 colour;
};

enum class Primitive { Triangles, Lines };

// Skinned meshes with at most this many bones are skinned on the GPU from the frame's bone
// palette (it fits the 256 vertex uniform vectors every GL ES 3.0 device has); more bones are
// skinned on the CPU.
constexpr int kMaxGpuBones = 48;

struct DrawItem {
  // A mesh kept on the GPU between frames (re-uploaded when its version changes); when null the
  // geometry is the range of the frame's shared buffers below.
  std::shared_ptr<const Mesh> mesh;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;  // indices in the frame buffer already count from vertex 0
  // Its indices name the frame's screenVertices rather than its vertices: flat in pixels, with
  // no normal.
  bool screenSpace = false;
  Primitive primitive = Primitive::Triangles;
  // Skinned on the GPU: the mesh's bone i moves by bones[firstBone + i] of the frame.
  std::uint32_t firstBone = 0;
  std::uint32_t boneCount = 0;

  glm::mat4 model{1.0f};
  std::shared_ptr<Texture> texture;  // never null once built
  bool alphaTexture = false;         // only the texture's alpha counts (font atlases)
  glm::vec4 colour{1.0f};            // material colour times tint
  float effectAmount = 0.0f;
  glm::vec4 effectColour{1.0f};
  bool lit = false;
  bool blended = false;
  int sortingOrder = 0;
  float depth = 0.0f;             // view depth of the draw's origin, for sorting
  glm::ivec4 clip{0, 0, -1, -1};  // scissor in pixels; negative width: none
};

struct RenderPass {
  glm::mat4 viewProjection{1.0f};
  glm::ivec4 viewport{0, 0, 0, 0};  // pixels
  bool clearColour = false;
  glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
  bool clearDepth = true;
  bool depthTest = true;
  std::vector<DrawItem> items;  // in drawing order
};

struct LightState {
  glm::vec3 towardLight = glm::normalize(glm::vec3(0.3f, 0.6f, -1.0f));
  glm::vec3 colour{0.8f};
  glm::vec3 ambient{0.4f};
};

struct RenderStats {
  int draws = 0;
  long long triangles = 0;
  int meshUploads = 0;
  int textureUploads = 0;
  int meshesResident = 0;
  int texturesResident = 0;
};

struct RenderFrame {
  glm::ivec2 size{0, 0};
  LightState light;
  std::vector<RenderPass> passes;
  std::vector<RenderVertex> vertices;
  // The overlays' vertices as they made them (widening each into a RenderVertex cost as much as
  // the canvas's own fill, and a third more to upload). They stay from frame to frame and only
  // what changed is written again (OverlayComposition), so Clear leaves them.
  std::vector<ScreenVertex> screenVertices;
  // Takes another value whenever screenVertices change, never one it had before: the GL backend
  // uploads them only then.
  std::uint64_t screenVersion = 0;
  std::vector<std::uint32_t> indices;
  std::vector<glm::mat4> bones;

  void Clear() {
    passes.clear();
    vertices.clear();
    indices.clear();
    bones.clear();
  }
};

}  // namespace engine
