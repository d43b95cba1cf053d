#pragma once
// Turns the touching pairs of each step into enter, stay and exit callbacks. Internal to
// platform/physics.
//
// After a Bullet step the contact manifolds are read (nothing is called during the step), the
// pairs are keyed by the two colliders' serials (the order in which they joined the world, the
// same in every run) and compared with the previous step's; the callbacks then go out in key
// order. A pair whose collider left the world is dropped without an exit.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "platform/physics/Collision.h"

class btCollisionObject;

namespace engine {

class BulletWorld;
class Collider;
class Rigidbody;
class SceneObject;
struct ColliderRecord;

class ContactTracker {
 public:
  // Surfaces closer than this count as touching; a margin keeps a body resting on the floor
  // from flickering between enter and exit.
  static constexpr float kContactOffset = 0.01f;

  void Update(BulletWorld& bullet);
  void Clear() { touching_.clear(); }
  int TouchingPairCount() const { return static_cast<int>(touching_.size()); }

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Side {
    Handle<Collider> collider;
    Handle<Rigidbody> body;
    std::uint64_t serial = 0;
    glm::vec3 velocity{0.0f};
  };
  struct Pair {
    Side first;  // the lower serial
    Side second;
    bool trigger = false;
    std::vector<ContactPoint> points;  // normals towards first
  };
  struct Event {
    Phase phase;
    const Pair* pair;
  };
  using Key = std::pair<std::uint64_t, std::uint64_t>;

  std::map<Key, Pair> Collect(BulletWorld& bullet) const;
  static bool StillInWorld(const Side& side);
  static void Deliver(Phase phase, const Pair& pair, bool toFirst);

  std::map<Key, Pair> touching_;
};

}  // namespace engine
