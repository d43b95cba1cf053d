/*
 * Overrides two mass properties of the Rigidbody beside it, once; without a body it warns and
 * changes nothing.
 */
#include "player/FixRotation.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace flingblade {

void FixRotation::Start() {
  auto* rb = Owner().GetComponent<engine::Rigidbody>();
  if (!rb) {
    engine::Log::Warning("FixRotation on '{}' needs a Rigidbody on the same object",
                         Owner().Name());
    return;
  }
  rb->SetCenterOfMass(glm::vec3(0.0f));
  // The glm constructor takes w first, so this is the identity rotation.
  rb->SetInertiaTensorRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace flingblade
