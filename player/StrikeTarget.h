#pragma once
// What the weapon needs of a body it strikes. The enemy body (and the boss built on it) lives in
// the enemies' folder, above this one, so the weapon meets it only through this class: it finds
// the StrikeTarget on the struck collider's object or an ancestor, reads and sets the flags and
// calls the two operations.
//
// A body that implements it:
//   - keeps isDead false until something kills it, and never clears it;
//   - sets isFirst in ActiveRagdoll (the body has gone limp); only a boss clears it again, and
//     while it is set a boss cannot be hurt;
//   - sets special when its death is an animation instead of a ragdoll (it is then never sliced);
//   - answers IsBoss() true only for a boss, whose GetHit() takes one hit off and sets isDead on
//     the last one. An ordinary body is killed by the caller setting isDead instead.

namespace flingblade {

class StrikeTarget {
 public:
  virtual ~StrikeTarget() = default;

  bool isDead = false;
  bool isFirst = false;
  bool special = false;

  // From animated to limp; greys the body and drops its hat and weapon when isDead is set.
  virtual void ActiveRagdoll() = 0;
  virtual bool IsBoss() const { return false; }
  virtual void GetHit() {}
};

}  // namespace flingblade
