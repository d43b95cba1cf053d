/*
 * Holds the GLSL sources and builds them into the program GlDevice draws with. BuildProgram
 * compiles the vertex stage, then the fragment stage, then links; a failing step returns 0 with
 * the driver's log in error, and the shader objects made so far are deleted. GlDevice refers to
 * the attribute locations by number and to the uniforms by name, so both sides must change
 * together.
 */
#include "platform/render/GlShaders.h"

#include <vector>

#include "platform/render/RenderFrame.h"

namespace engine {

// The shader text is a plain string and cannot read the constant, so a new limit has to be written
// into uBones[48] as well as here.
static_assert(kMaxGpuBones == 48, "the bone palette size is written into the vertex shader");

// Blends up to four bone matrices per vertex. Bone numbers arrive as floats, so 0.5 is added
// before truncating, and a number at or past uBoneCount is skipped. Weights of 0.5 and 0.25 total
// 0.75 and end up as 2/3 and 1/3.
const char* GlShaders::VertexSource() {
  return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform int uBoneCount;
uniform mat4 uBones[48];
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
  vec4 position = vec4(aPosition, 1.0);
  vec3 normal = aNormal;
  if (uBoneCount > 0) {
    // As the CPU skins: weights that do not add up to one are normalised, none leaves the
    // vertex where it is.
    mat4 skin = mat4(0.0);
    float total = 0.0;
    for (int k = 0; k < 4; ++k) {
      int bone = int(aBones[k] + 0.5);
      if (aWeights[k] > 0.0 && bone < uBoneCount) {
        skin += uBones[bone] * aWeights[k];
        total += aWeights[k];
      }
    }
    if (total > 0.0) {
      skin /= total;
      position = skin * position;
      normal = mat3(skin) * normal;
    }
  }
  vNormal = uNormalMatrix * normal;
  vUv = aUv;
  vColour = aColour;
  gl_Position = uViewProjection * uModel * position;
}
)";
}

// Light and effect change only rgb; alpha stays the product of texel, vertex and item colour. At
// full effect a lit surface facing along z has rim 0 and takes 65% of the effect colour, while one
// facing sideways has rim 1 and takes all of it. gl_FrontFacing depends on the clockwise front
// face that GlDevice::Draw sets.
const char* GlShaders::FragmentSource() {
  return R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform vec4 uColour;
uniform bool uLit;
uniform bool uAlphaTexture;
uniform vec3 uTowardLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform float uEffect;
uniform vec4 uEffectColour;
out vec4 outColour;
void main() {
  vec4 texel = texture(uTexture, vUv);
  if (uAlphaTexture) texel = vec4(1.0, 1.0, 1.0, texel.a);
  vec4 base = texel * vColour * uColour;
  vec3 rgb = base.rgb;
  float effect = clamp(uEffect, 0.0, 1.0);
  if (uLit) {
    // Faces seen from behind (cut pieces, thin props) are lit as their other side.
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    rgb *= uAmbient + uLightColour * max(dot(n, uTowardLight), 0.0);
    // The effect floods the surface and most of all its outline, where it faces sideways.
    float rim = 1.0 - abs(n.z);
    rgb = mix(rgb, uEffectColour.rgb, effect * (0.65 + 0.35 * rim));
  } else {
    rgb = mix(rgb, uEffectColour.rgb, effect * 0.65);
  }
  outColour = vec4(rgb, base.a);
}
)";
}

namespace {

GLuint Compile(GLenum kind, const char* source, std::string* error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the text terminated even when the reported length is 0.
  std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  if (error) {
    *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader does not compile: " + log.data();
  }
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint GlShaders::BuildProgram(std::string* error) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, VertexSource(), error);
  if (!vertex) return 0;
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentSource(), error);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go when the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  if (error) *error = std::string("shader program does not link: ") + log.data();
  glDeleteProgram(program);
  return 0;
}

}  // namespace engine
