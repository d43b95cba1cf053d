/*
 * Resolves the collider handle on each call and keeps no pointer.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace engine {

SceneObject* Collision::Object() const {
  Collider* other = collider.Get();
  return other ? &other->Owner() : nullptr;
}

}  // namespace engine
