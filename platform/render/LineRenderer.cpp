/*
 * Builds a polyline into a strip of quads turned toward the current view. Collect brings the
 * points to world space, measures the distance along them, places two vertices at each point and
 * submits the result as one draw item. The working vectors are members that are cleared and
 * refilled on each call, so their memory is reused.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/FrameBuilder.h"

namespace engine {

void LineRenderer::SetPosition(int index, glm::vec3 position) {
  if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::Collect(FrameBuilder& builder) {
  if (positions.size() < 2) return;
  const Transform& transform = GetTransform();
  world_.clear();
  for (const glm::vec3& p : positions) {
    world_.push_back(useWorldSpace ? p : transform.TransformPoint(p));
  }
  // Repeating the first point gives the closing segment its own quad and counts its length in the
  // total.
  if (loop) world_.push_back(world_.front());

  std::vector<float> along(world_.size(), 0.0f);
  for (size_t i = 1; i < world_.size(); ++i) {
    along[i] = along[i - 1] + glm::length(world_[i] - world_[i - 1]);
  }
  // When all points coincide the length is 0; dividing by 1 instead keeps t at 0 rather than NaN.
  const float total = along.back() > 0.0f ? along.back() : 1.0f;
  const glm::vec3 forward = builder.CurrentView().forward;

  vertices_.clear();
  indices_.clear();
  for (size_t i = 0; i < world_.size(); ++i) {
    // The ribbon's side at a corner follows the mean of the two segments that meet there.
    const glm::vec3 before = i > 0 ? world_[i] - world_[i - 1] : glm::vec3(0.0f);
    const glm::vec3 after = i + 1 < world_.size() ? world_[i + 1] - world_[i] : glm::vec3(0.0f);
    glm::vec3 tangent = (glm::length(before) > 1e-6f ? glm::normalize(before) : glm::vec3(0.0f)) +
                        (glm::length(after) > 1e-6f ? glm::normalize(after) : glm::vec3(0.0f));
    // The sum vanishes when both neighbours coincide with the point or the line doubles straight
    // back, and normalizing it would give NaN.
    if (glm::length(tangent) < 1e-6f) tangent = builder.CurrentView().right;
    glm::vec3 side = glm::cross(forward, glm::normalize(tangent));
    // A segment running along the view direction has no sideways direction of its own.
    if (glm::length(side) < 1e-6f) side = builder.CurrentView().up;
    side = glm::normalize(side);

    // With points 0, 1 and 4 units along, t is 0, 0.25 and 1.
    const float t = along[i] / total;
    const float halfWidth = 0.5f * glm::mix(startWidth, endWidth, t);
    const glm::vec4 colour = glm::mix(startColour, endColour, t);
    const glm::vec3 normal = -forward;
    vertices_.push_back({world_[i] - side * halfWidth, normal, {t, 0.0f}, colour});
    vertices_.push_back({world_[i] + side * halfWidth, normal, {t, 1.0f}, colour});
    if (i > 0) {
      // Two triangles join the previous pair of vertices to this one: for i = 2 the base is 2 and
      // the indices are 2, 4, 5 and 2, 5, 3.
      const auto base = static_cast<std::uint32_t>(2 * (i - 1));
      for (std::uint32_t k : {0u, 2u, 3u, 0u, 3u, 1u}) indices_.push_back(base + k);
    }
  }

  DrawItem item = builder.MakeItem(DrawnMaterial(), glm::vec4(1.0f), glm::mat4(1.0f), sortingOrder);
  // The whole ribbon gets one depth, that of its first point in view space.
  item.depth = (builder.CurrentView().view * glm::vec4(world_.front(), 1.0f)).z;
  builder.Submit(std::move(item), vertices_, indices_);
}

}  // namespace engine
