#pragma once
// An orthographic camera. It looks along its own +z with its x to the right and y up on the
// screen, which for an unturned camera is world x right, world y up and depth growing into the
// screen (a mirror image of a right-handed look-at, so levels built for a left-handed engine
// look the same). Screen points are pixels from the bottom-left corner.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;  // half the visible height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColour{0.19f, 0.30f, 0.47f, 1.0f};
  bool clearColour = true;  // false: draw over what earlier cameras drew (depth cleared only)
  float depth = 0.0f;       // cameras draw in increasing depth
  unsigned cullingMask = 0xffffffffu;
  glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as parts of the screen

  // The camera tagged "MainCamera", else the first enabled one; null when there is none.
  static Camera* Main();

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // For the current screen size (Input::ScreenSize) and viewport.
  glm::mat4 ViewProjection() const;
  glm::ivec4 PixelViewport() const;
  float Aspect() const;

  // x, y in screen pixels; z the distance in front of the camera along its view.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;  // x, y in 0..1 of the viewport
};

}  // namespace engine
