#pragma once
// The scene's directional light and ambient term. The light shines along its object's forward
// (+z); the first enabled light found lights every lit surface.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Light : public Component {
 public:
  glm::vec3 colour{1.0f};
  float intensity = 0.8f;
  glm::vec3 ambientColour{0.4f};

  glm::vec3 Direction() const;  // the way the light travels, in world space
};

}  // namespace engine
