#pragma once
// Implemented by components that want contact and trigger callbacks:
//
//   class Saw : public engine::Component, public engine::CollisionListener {
//     void OnCollisionEnter(const engine::Collision& collision) override;
//   };
//
// The physics world calls every listener component on the collider's own object and, when that
// differs, on the object of the collider's rigid body. Calls come after the fixed step that found
// the contact, in a fixed order (by the order in which the colliders joined the world), never
// during the step, so a listener may freely move, add, disable or destroy bodies and colliders.
// A collider destroyed in a callback still takes part in the remaining callbacks of that step;
// its handles read as missing from the end of the frame on.
// A collider that is disabled or destroyed while touching gets no exit call: the pair is dropped.

namespace engine {

struct Collision;
class Collider;

class CollisionListener {
 public:
  virtual ~CollisionListener() = default;

  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // other is the collider on the far side: the one that entered for the trigger, the trigger
  // for the collider that entered it.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
