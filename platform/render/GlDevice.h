#pragma once
// Draws RenderFrames with OpenGL ES 3.0 into the current context. Meshes and textures stay on
// the GPU between frames (refreshed when their version changes, freed when their last owner lets
// go); generated geometry is streamed each frame through one buffer pair. Needs a current
// context for its whole life, from Init to destruction.

#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/core/Mesh.h"
#include "platform/render/GpuResourceCache.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Texture.h"

namespace engine {

class GlDevice {
 public:
  GlDevice() = default;
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  // False with the reason in error when the shaders do not build.
  bool Init(std::string* error);

  // Into the given framebuffer (0: the window).
  void Draw(const RenderFrame& frame, RenderStats& stats, GLuint framebuffer = 0);
  // Draws the frame into an offscreen target of the frame's size and reads it back.
  bool Capture(const RenderFrame& frame, Image& image, RenderStats& stats, std::string* error);

  // The context is gone with everything in it (a phone sent to the background): forget every
  // GPU name without deleting it, and build again on the next Init.
  void ContextLost();

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint skinBuffer = 0;  // bone numbers and weights, for skinned meshes
    bool drawable = false;  // false when its indices name vertices it does not have
  };
  struct GpuTexture {
    GLuint name = 0;
  };
  struct Uniforms {
    GLint model = -1, viewProjection = -1, normalMatrix = -1, texture = -1, colour = -1;
    GLint lit = -1, alphaTexture = -1, towardLight = -1, lightColour = -1, ambient = -1;
    GLint effect = -1, effectColour = -1, boneCount = -1, bones = -1;
  };

  // What the draws of this frame have set so far, so that each sets only what differs from the
  // draw before: every GL call costs the driver bookkeeping on the main thread, even one that
  // changes nothing. Nothing is known until the first draw of a frame has set all of it.
  struct Applied {
    bool known = false;
    glm::ivec4 scissor{0};
    bool blended = false;
    bool depthMask = false;
    GLuint texture = 0;
    GLuint vertexArray = 0;
    glm::mat4 model{0.0f};
    glm::vec4 colour{0.0f};
    bool lit = false;
    bool alphaTexture = false;
    float effect = 0.0f;
    glm::vec4 effectColour{0.0f};
    GLint boneCount = 0;
  };

  static void UploadMesh(const Mesh& mesh, GpuMesh& gpu);
  static void UploadTexture(const Texture& texture, GpuTexture& gpu);
  static void FreeMesh(GpuMesh& gpu);
  static void FreeTexture(GpuTexture& gpu);
  static void SetVertexLayout();
  static void SetScreenVertexLayout();
  // A vertex array streamed each frame: its own vertex buffer, the given index buffer.
  static void MakeStreamArray(GLuint& vertexArray, GLuint& vertices, GLuint indices,
                              void (*layout)());
  void DrawPass(const RenderPass& pass);
  void ApplyItemState(const DrawItem& item, const glm::ivec4& viewport, bool depthTest,
                      GLint boneCount);
  void BindVertexArray(GLuint vertexArray);
  void Release();

  GLuint program_ = 0;
  Uniforms uniforms_;
  GLuint streamVao_ = 0;
  GLuint streamVertices_ = 0;
  GLuint streamIndices_ = 0;
  GLuint screenVao_ = 0;  // the overlays' vertices, on the same index buffer
  GLuint screenVertices_ = 0;
  // The frame's screenVersion the overlays' buffer holds (0: none): they are uploaded only when
  // they changed, mostly a few frames in a hundred.
  std::uint64_t uploadedScreenVersion_ = 0;
  const std::vector<glm::mat4>* bones_ = nullptr;  // the palette of the frame being drawn
  Applied applied_;
  GpuResourceCache<Mesh, GpuMesh> meshes_;
  GpuResourceCache<Texture, GpuTexture> textures_;
};

}  // namespace engine
