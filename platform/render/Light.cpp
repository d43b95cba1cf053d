/*
 * The light's direction is simply its transform's forward axis.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"

namespace engine {

glm::vec3 Light::Direction() const {
  return GetTransform().Forward();
}

}  // namespace engine
