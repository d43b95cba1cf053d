/*
 * Switches off 2D collisions pair by pair: among the object's own colliders at start, then between
 * its collider and a Player part when they first touch.
 */
#include "player/IgnoreCollier.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"

namespace flingblade {

void IgnoreCollier::Start() {
  const auto colliders = Owner().GetComponentsInChildren<engine::Collider2D>();
  for (size_t i = 0; i < colliders.size(); ++i) {
    // Starting at i + 1 takes each pair once and never a collider with itself: three colliders
    // give 0-1, 0-2 and 1-2.
    for (size_t j = i + 1; j < colliders.size(); ++j) {
      engine::Physics2D::IgnoreCollision(*colliders[i], *colliders[j]);
    }
  }
}

void IgnoreCollier::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* other = collision.Object();
  if (!other || !other->CompareTag("Player")) return;
  auto* own = Owner().GetComponent<engine::Collider2D>();
  if (own && collision.collider) engine::Physics2D::IgnoreCollision(*own, *collision.collider);
}

}  // namespace flingblade
