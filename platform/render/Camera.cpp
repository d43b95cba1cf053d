#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Input.h"
#include "platform/core/LiveComponents.h"
#include "platform/core/SceneObject.h"

namespace engine {

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* camera : LiveComponents::Of<Camera>()) {
    if (camera->Owner().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

glm::mat4 Camera::ViewMatrix() const {
  // Scale of the camera's object plays no part in what it sees.
  const Transform& t = GetTransform();
  const glm::mat4 placement =
      glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // Left-handed: view +z is into the screen and maps to growing depth, so depth testing with
  // GL_LESS keeps what is nearer the camera.
  // A size of 0 or clip planes in the wrong order (a template slip) would divide by zero and
  // leave nothing on screen but NaNs: keep them just workable.
  const float halfHeight = std::max(orthographicSize, 1e-4f);
  const float halfWidth = halfHeight * aspect;
  const float far = std::max(farClipPlane, nearClipPlane + 1e-3f);
  return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, far);
}

glm::ivec4 Camera::PixelViewport() const {
  const glm::vec2 screen(Input::ScreenSize());
  return glm::ivec4(glm::round(viewportRect.x * screen.x), glm::round(viewportRect.y * screen.y),
                    glm::max(1.0f, glm::round(viewportRect.z * screen.x)),
                    glm::max(1.0f, glm::round(viewportRect.w * screen.y)));
}

float Camera::Aspect() const {
  const glm::ivec4 viewport = PixelViewport();
  return static_cast<float>(viewport.z) / static_cast<float>(viewport.w);
}

glm::mat4 Camera::ViewProjection() const {
  return ProjectionMatrix(Aspect()) * ViewMatrix();
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
  const glm::vec3 view = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
  return {clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const glm::ivec4 viewport = PixelViewport();
  return {viewport.x + v.x * viewport.z, viewport.y + v.y * viewport.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const glm::ivec4 viewport = PixelViewport();
  const float aspect = static_cast<float>(viewport.z) / static_cast<float>(viewport.w);
  const glm::vec3 view((screen.x - viewport.x) / viewport.z * 2.0f - 1.0f,
                       (screen.y - viewport.y) / viewport.w * 2.0f - 1.0f, 0.0f);
  const glm::vec3 local(view.x * orthographicSize * aspect, view.y * orthographicSize, screen.z);
  return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(local, 1.0f));
}

}  // namespace engine
