#pragma once
// Implemented by components that want 2D contact callbacks. Delivered like the 3D ones (see
// CollisionListener.h): after the step, to the listeners on the collider's object and on its
// body's object, in the order the colliders joined the world. Only beginnings are reported.

namespace engine {

struct Collision2D;
class Collider2D;

class CollisionListener2D {
 public:
  virtual ~CollisionListener2D() = default;

  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
};

}  // namespace engine
