#pragma once
// Moves its object back by the child's starting local offset every frame, along its own axes.
// The offset is applied again each frame, so the object keeps drifting: a template puts this on
// an object whose position something else resets each frame (an animation), never on a free one.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

class SetPosition : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> child;
  glm::vec3 originalPos{0.0f};

  void Start() override;
  void Update() override;
};

}  // namespace flingblade
