#pragma once
// The one shader program every draw uses (GLSL ES 3.00): lit or unlit, textured, tinted, with
// the material effect, and alpha-only textures for font atlases. One program keeps the state
// changes of a frame to uniforms.

#include <string>

#include <GLES3/gl3.h>

namespace engine {

class GlShaders {
 public:
  // The linked program, or 0 with the compiler's log in error.
  static GLuint BuildProgram(std::string* error);

  static const char* VertexSource();
  static const char* FragmentSource();
};

}  // namespace engine
