/*
 * Turns a RenderFrame into OpenGL ES calls: Init builds the shader program and the streamed vertex
 * arrays, Draw uploads the frame's generated geometry and walks its passes, and Capture runs that
 * same Draw into a temporary framebuffer. Meshes and textures reach the GPU lazily, when an item
 * using them is drawn and the cache calls UploadMesh or UploadTexture. A nonzero program_ marks
 * the device as ready. applied_ mirrors GL state set during a frame, so code that changes such
 * state directly must record it there too, or a later draw skips a call it needs.
 */
#include "platform/render/GlDevice.h"

#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlShaders.h"
#include "platform/render/MeshCheck.h"

namespace engine {

namespace {

// Float attribute `index` of `size` floats at `offset` in vertices `stride` bytes apart, from the
// bound array buffer.
void FloatAttribute(GLuint index, GLint size, size_t stride, size_t offset) {
  glEnableVertexAttribArray(index);
  // This records the buffer now bound to GL_ARRAY_BUFFER into the bound vertex array, so both must
  // be bound first.
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

GlDevice::~GlDevice() {
  Release();
}

// A second call on a ready device returns true at once. On failure program_ stays 0, so Draw does
// nothing and Capture reports an error.
bool GlDevice::Init(std::string* error) {
  if (program_) return true;
  program_ = GlShaders::BuildProgram(error);
  if (!program_) return false;
  auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
  uniforms_.model = at("uModel");
  uniforms_.viewProjection = at("uViewProjection");
  uniforms_.normalMatrix = at("uNormalMatrix");
  uniforms_.texture = at("uTexture");
  uniforms_.colour = at("uColour");
  uniforms_.lit = at("uLit");
  uniforms_.alphaTexture = at("uAlphaTexture");
  uniforms_.towardLight = at("uTowardLight");
  uniforms_.lightColour = at("uLightColour");
  uniforms_.ambient = at("uAmbient");
  uniforms_.effect = at("uEffect");
  uniforms_.effectColour = at("uEffectColour");
  uniforms_.boneCount = at("uBoneCount");
  uniforms_.bones = at("uBones");

  glGenBuffers(1, &streamIndices_);
  MakeStreamArray(streamVao_, streamVertices_, streamIndices_, &GlDevice::SetVertexLayout);
  MakeStreamArray(screenVao_, screenVertices_, streamIndices_, &GlDevice::SetScreenVertexLayout);
  // The new overlay buffer is empty, so no version counts as uploaded.
  uploadedScreenVersion_ = 0;
  glBindVertexArray(0);
  return true;
}

// Binds the array and both buffers before calling layout, since attribute pointers and the element
// buffer binding are stored in whichever array is bound. The array is left bound for the caller to
// unbind.
void GlDevice::MakeStreamArray(GLuint& vertexArray, GLuint& vertices, GLuint indices,
                               void (*layout)()) {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertices);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  layout();
}

void GlDevice::FreeMesh(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  if (gpu.skinBuffer) glDeleteBuffers(1, &gpu.skinBuffer);
}

void GlDevice::FreeTexture(GpuTexture& gpu) {
  glDeleteTextures(1, &gpu.name);
}

void GlDevice::Release() {
  // After ContextLost or a failed Init there is nothing to delete: names kept from a lost context
  // could stand for other objects in a new one.
  if (!program_) return;
  // Everything still cached belongs to this context and goes with it.
  meshes_.ForEach(&GlDevice::FreeMesh);
  textures_.ForEach(&GlDevice::FreeTexture);
  // Forget drops the entries without deleting their GL objects, so it has to follow the ForEach
  // calls.
  meshes_.Forget();
  textures_.Forget();
  glDeleteVertexArrays(1, &streamVao_);
  glDeleteBuffers(1, &streamVertices_);
  glDeleteBuffers(1, &streamIndices_);
  glDeleteVertexArrays(1, &screenVao_);
  glDeleteBuffers(1, &screenVertices_);
  glDeleteProgram(program_);
  program_ = 0;
}

// Makes no GL call. Clearing program_ lets the next Init run in full and keeps Draw and Release
// from doing anything until then.
void GlDevice::ContextLost() {
  meshes_.Forget();
  textures_.Forget();
  program_ = 0;
  streamVao_ = streamVertices_ = streamIndices_ = screenVao_ = screenVertices_ = 0;
  uploadedScreenVersion_ = 0;
}

// The attribute numbers match the layout locations in the vertex shader.
void GlDevice::SetVertexLayout() {
  constexpr size_t stride = sizeof(RenderVertex);
  FloatAttribute(0, 3, stride, offsetof(RenderVertex, position));
  FloatAttribute(1, 3, stride, offsetof(RenderVertex, normal));
  FloatAttribute(2, 2, stride, offsetof(RenderVertex, uv));
  FloatAttribute(3, 4, stride, offsetof(RenderVertex, colour));
}

void GlDevice::SetScreenVertexLayout() {
  constexpr size_t stride = sizeof(ScreenVertex);
  // A position of two floats reads as z 0; the normal, with no array, is the constant zero the
  // widened vertices carried.
  FloatAttribute(0, 2, stride, offsetof(ScreenVertex, position));
  glDisableVertexAttribArray(1);
  glVertexAttrib3f(1, 0.0f, 0.0f, 0.0f);
  FloatAttribute(2, 2, stride, offsetof(ScreenVertex, uv));
  FloatAttribute(3, 4, stride, offsetof(ScreenVertex, colour));
}

// A first upload creates the objects and the layout; a refresh reuses them and replaces the buffer
// contents. The separate vertex lists are interleaved into RenderVertex on the way.
void GlDevice::UploadMesh(const Mesh& mesh, GpuMesh& gpu) {
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    SetVertexLayout();
  } else {
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  }
  const size_t count = mesh.positions.size();
  // An index past the vertices would make the GPU read outside the buffer: such a mesh (a
  // broken generated or cut one) is not drawn at all.
  gpu.drawable = MeshCheck::Drawable(mesh);
  std::vector<RenderVertex> vertices(count);
  for (size_t i = 0; i < count; ++i) {
    RenderVertex& v = vertices[i];
    v.position = mesh.positions[i];
    // An optional list counts only if it has one entry per position: with 24 positions and 20
    // normals, all 24 vertices get the fallback normal. The fallback colour is white, which leaves
    // the shader's colour product unchanged.
    v.normal = mesh.normals.size() == count ? mesh.normals[i] : glm::vec3(0.0f, 0.0f, -1.0f);
    v.uv = mesh.uvs.size() == count ? mesh.uvs[i] : glm::vec2(0.0f);
    v.colour = mesh.colours.size() == count ? mesh.colours[i] : glm::vec4(1.0f);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RenderVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

  if (mesh.skin.size() == count) {
    // Bone numbers as floats: integer attributes would need a second vertex layout for little.
    std::vector<glm::vec4> skin(count * 2);
    for (size_t i = 0; i < count; ++i) {
      const BoneWeights& w = mesh.skin[i];
      // Two vec4 per vertex, numbers then weights: vertex 3 fills skin[6] and skin[7], which start
      // 96 and 112 bytes into the buffer at a stride of 32.
      skin[2 * i] = glm::vec4(w.bones[0], w.bones[1], w.bones[2], w.bones[3]);
      skin[2 * i + 1] = glm::vec4(w.weights[0], w.weights[1], w.weights[2], w.weights[3]);
    }
    if (!gpu.skinBuffer) glGenBuffers(1, &gpu.skinBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.skinBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(glm::vec4)),
                 skin.data(), GL_STATIC_DRAW);
    constexpr size_t stride = 2 * sizeof(glm::vec4);
    FloatAttribute(4, 4, stride, 0);
    FloatAttribute(5, 4, stride, sizeof(glm::vec4));
  } else {
    // An earlier upload of this mesh may have turned these arrays on; left on, they would read a
    // skin buffer that no longer fits the vertices.
    glDisableVertexAttribArray(4);
    glDisableVertexAttribArray(5);
  }
  glBindVertexArray(0);
}

void GlDevice::UploadTexture(const Texture& texture, GpuTexture& gpu) {
  if (!gpu.name) glGenTextures(1, &gpu.name);
  glBindTexture(GL_TEXTURE_2D, gpu.name);
  const GLint filter = texture.Smooth() ? GL_LINEAR : GL_NEAREST;
  // Only level 0 is uploaded, so the minifying filter must be one without mipmaps; GL's default
  // expects them and would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const Image& image = texture.Pixels();
  if (image.width > 0 && image.height > 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
  } else {
    // An image without pixels becomes one opaque white texel, so the item keeps its own colours.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  }
}

void GlDevice::Draw(const RenderFrame& frame, RenderStats& stats, GLuint framebuffer) {
  if (!program_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glUseProgram(program_);
  glUniform1i(uniforms_.texture, 0);
  glUniform3fv(uniforms_.towardLight, 1, glm::value_ptr(frame.light.towardLight));
  glUniform3fv(uniforms_.lightColour, 1, glm::value_ptr(frame.light.colour));
  glUniform3fv(uniforms_.ambient, 1, glm::value_ptr(frame.light.ambient));
  glActiveTexture(GL_TEXTURE0);
  // The view is a mirror of a right-handed one, so faces wound counter-clockwise by the
  // right-hand rule appear clockwise on screen: clockwise is the front.
  glFrontFace(GL_CW);
  glDisable(GL_CULL_FACE);
  // Every blended draw blends alike; whether a draw blends is set draw by draw.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // GL state has changed since the last frame's draws, for instance through the resets at the end
  // of Draw, so nothing remembered is carried over.
  applied_ = Applied{};

  glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(RenderVertex)),
               frame.vertices.data(), GL_STREAM_DRAW);
  // The index buffer binding belongs to the vertex array.
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(frame.indices.size() * sizeof(std::uint32_t)),
               frame.indices.data(), GL_STREAM_DRAW);
  // With version 7 uploaded, another frame of version 7 skips this and version 8 does not. Version
  // 0 is uploaded each time, and recording it makes the following frame upload as well.
  if (frame.screenVersion == 0 || frame.screenVersion != uploadedScreenVersion_) {
    glBindBuffer(GL_ARRAY_BUFFER, screenVertices_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.screenVertices.size() * sizeof(ScreenVertex)),
                 frame.screenVertices.data(), GL_STREAM_DRAW);
    uploadedScreenVersion_ = frame.screenVersion;
  }
  // The known flag does not cover the vertex array: BindVertexArray compares from the first item
  // on, so the record must be right here.
  applied_.vertexArray = streamVao_;

  bones_ = &frame.bones;
  for (const RenderPass& pass : frame.passes) DrawPass(pass);
  bones_ = nullptr;

  glBindVertexArray(0);
  // glClear obeys the scissor box and the depth mask, so both are restored to keep a later clear
  // from being limited by the last item.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  meshes_.Sweep(&GlDevice::FreeMesh);
  textures_.Sweep(&GlDevice::FreeTexture);
  stats.meshUploads = meshes_.TakeUploadCount();
  stats.textureUploads = textures_.TakeUploadCount();
  stats.meshesResident = meshes_.Size();
  stats.texturesResident = textures_.Size();
}

// Sets viewport, clears and depth test, then draws the items in the order given; nothing is sorted
// here, so what blends over what depends on that order.
void GlDevice::DrawPass(const RenderPass& pass) {
  const glm::ivec4 v = pass.viewport;
  glViewport(v.x, v.y, v.z, v.w);
  // Clears stay inside the viewport: a second camera must not wipe the first one's picture.
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.x, v.y, v.z, v.w);
  // Recorded because the first item compares its scissor box even while applied_.known is false.
  applied_.scissor = v;
  GLbitfield clear = 0;
  if (pass.clearColour) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (pass.clearDepth) {
    // An earlier blended item may have left depth writes off, and glClear would then leave the
    // depth buffer as it was.
    glDepthMask(GL_TRUE);
    applied_.depthMask = true;
    clear |= GL_DEPTH_BUFFER_BIT;
  }
  if (clear) glClear(clear);
  if (pass.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  const std::vector<glm::mat4>& palette = *bones_;

  for (const DrawItem& item : pass.items) {
    // Skinning needs the whole bone range inside the palette: with 60 matrices, firstBone 40 and
    // boneCount 20 fit, while a count of 21 does not. An item that fails, or has more than
    // kMaxGpuBones, is drawn unskinned with a bone count of 0.
    const bool skinned = item.mesh && item.boneCount > 0 &&
                         item.boneCount <= static_cast<std::uint32_t>(kMaxGpuBones) &&
                         item.firstBone + item.boneCount <= palette.size();
    ApplyItemState(item, v, pass.depthTest, skinned ? static_cast<GLint>(item.boneCount) : 0);
    if (skinned) {
      // Sent for each skinned item and not tracked in applied_: equal bone counts can go with
      // different matrices.
      glUniformMatrix4fv(uniforms_.bones, static_cast<GLsizei>(item.boneCount), GL_FALSE,
                         glm::value_ptr(palette[item.firstBone]));
    }

    const GLenum mode = item.primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES;
    if (item.mesh) {
      // An upload binds its own vertex array and leaves none bound.
      const GpuMesh& mesh = meshes_.Get(item.mesh, [this](const Mesh& asset, GpuMesh& gpu) {
        UploadMesh(asset, gpu);
        applied_.vertexArray = 0;
      });
      // The item's state is already set and recorded by now, so skipping the draw leaves applied_
      // true to GL.
      if (!mesh.drawable) continue;
      BindVertexArray(mesh.vao);
    } else {
      BindVertexArray(item.screenSpace ? screenVao_ : streamVao_);
    }
    // GL takes a byte offset into the index buffer: firstIndex 6 becomes 24.
    glDrawElements(mode, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(item.firstIndex * sizeof(std::uint32_t)));
  }
}

// Each setting is compared with applied_, sent if it differs or this is the frame's first item,
// and then recorded. A new per-item setting needs the same three steps.
void GlDevice::ApplyItemState(const DrawItem& item, const glm::ivec4& viewport, bool depthTest,
                              GLint boneCount) {
  const bool first = !applied_.known;
  applied_.known = true;
  // A clip with negative width means none, so the viewport is used; a width of 0 is a real clip
  // that hides the item.
  const glm::ivec4 scissor = item.clip.z >= 0 ? item.clip : viewport;
  if (scissor != applied_.scissor) glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
  applied_.scissor = scissor;
  if (first || item.blended != applied_.blended) {
    if (item.blended) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
  }
  applied_.blended = item.blended;
  // Blended items still take the pass's depth test but do not write depth, so they do not hide
  // what is drawn behind them later.
  const bool depthMask = !item.blended && depthTest;
  if (first || depthMask != applied_.depthMask) glDepthMask(depthMask ? GL_TRUE : GL_FALSE);
  applied_.depthMask = depthMask;

  // An upload binds the texture it fills.
  const GpuTexture& texture = textures_.Get(item.texture ? item.texture : Texture::White(),
                                            [this](const Texture& asset, GpuTexture& gpu) {
                                              UploadTexture(asset, gpu);
                                              applied_.texture = gpu.name;
                                            });
  if (first || texture.name != applied_.texture) glBindTexture(GL_TEXTURE_2D, texture.name);
  applied_.texture = texture.name;

  if (first || item.model != applied_.model) {
    // The inverse transpose keeps normals perpendicular under uneven scaling: a model stretched by
    // 2 along x scales the normal's x by 0.5.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  }
  applied_.model = item.model;
  if (first || item.colour != applied_.colour) {
    glUniform4fv(uniforms_.colour, 1, glm::value_ptr(item.colour));
  }
  applied_.colour = item.colour;
  if (first || item.lit != applied_.lit) glUniform1i(uniforms_.lit, item.lit ? 1 : 0);
  applied_.lit = item.lit;
  if (first || item.alphaTexture != applied_.alphaTexture) {
    glUniform1i(uniforms_.alphaTexture, item.alphaTexture ? 1 : 0);
  }
  applied_.alphaTexture = item.alphaTexture;
  if (first || item.effectAmount != applied_.effect) {
    glUniform1f(uniforms_.effect, item.effectAmount);
  }
  applied_.effect = item.effectAmount;
  if (first || item.effectColour != applied_.effectColour) {
    glUniform4fv(uniforms_.effectColour, 1, glm::value_ptr(item.effectColour));
  }
  applied_.effectColour = item.effectColour;
  // Zero switches skinning off in the vertex shader, so it must reach unskinned items too, or the
  // previous item's bones would move them.
  if (first || boneCount != applied_.boneCount) glUniform1i(uniforms_.boneCount, boneCount);
  applied_.boneCount = boneCount;
}

void GlDevice::BindVertexArray(GLuint vertexArray) {
  if (vertexArray != applied_.vertexArray) glBindVertexArray(vertexArray);
  applied_.vertexArray = vertexArray;
}

// Makes a colour and depth target for this one call and deletes it on either outcome. image is
// written only when the target is complete, and error may be null.
bool GlDevice::Capture(const RenderFrame& frame, Image& image, RenderStats& stats,
                       std::string* error) {
  if (!program_) {
    if (error) *error = "the GL device is not initialised";
    return false;
  }
  const glm::ivec2 size = frame.size;
  GLuint framebuffer = 0;
  GLuint colour = 0;
  GLuint depth = 0;
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    Draw(frame, stats, framebuffer);
    // glReadPixels reads from the bound framebuffer, so the offscreen one has to be current here.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    image = Image(size.x, size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read rows come bottom-up, as images keep them.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  } else if (error) {
    *error = "the offscreen target of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
             " cannot be made";
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &colour);
  glDeleteRenderbuffers(1, &depth);
  glDeleteFramebuffers(1, &framebuffer);
  return complete;
}

}  // namespace engine
