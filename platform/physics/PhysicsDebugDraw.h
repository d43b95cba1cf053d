#pragma once
// The colliders of the running engine's 3D and 2D worlds as coloured line segments, for the
// window build's collider overlay (the renderer draws them; this folder does not draw).
//
// Colours: static geometry grey, kinematic bodies blue, awake dynamic bodies green, sleeping ones
// dark green, triggers yellow. 2D shapes lie at their object's z.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct DebugSegment {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  glm::vec4 colour{1.0f};
};

class PhysicsDebugDraw {
 public:
  static constexpr glm::vec4 kStatic{0.6f, 0.6f, 0.6f, 1.0f};
  static constexpr glm::vec4 kKinematic{0.3f, 0.6f, 1.0f, 1.0f};
  static constexpr glm::vec4 kAwake{0.2f, 1.0f, 0.2f, 1.0f};
  static constexpr glm::vec4 kSleeping{0.1f, 0.45f, 0.1f, 1.0f};
  static constexpr glm::vec4 kTrigger{1.0f, 0.9f, 0.0f, 1.0f};

  // Walks both worlds (whichever are installed); empty when none is.
  static std::vector<DebugSegment> CollectSegments();
};

}  // namespace engine
