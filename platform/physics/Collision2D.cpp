/*
 * Looks up the other object through its collider handle at call time.
 */
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"

namespace engine {

SceneObject* Collision2D::Object() const {
  Collider2D* other = collider.Get();
  return other ? &other->Owner() : nullptr;
}

}  // namespace engine
