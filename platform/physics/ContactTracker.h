#pragma once
// Turns the touching pairs of each step into enter, stay and exit callbacks. Internal to
// platform/physics.
//
// After a Bullet step the contact manifolds are read (nothing is called during the step), the
// pairs are keyed by the two colliders' serials (the order in which they joined the world, the
// same in every run) and compared with the previous step's; the callbacks then go out in key
// order. A pair whose collider left the world is dropped without an exit, and a pair with no
// awake body (a ragdoll asleep on the floor) reports no stays.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "platform/physics/Collision.h"

class btCollisionObject;

namespace engine {

class BulletWorld;
class Collider;
class CollisionListener;
class Component;
class Rigidbody;
class SceneObject;
struct ColliderRecord;

class ContactTracker {
 public:
  // Surfaces closer than this count as touching; a margin keeps a body resting on the floor
  // from flickering between enter and exit.
  static constexpr float kContactOffset = 0.01f;

  void Update(BulletWorld& bullet);
  void Clear() {
    touching_.clear();
    current_.clear();
  }

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Side {
    Handle<Collider> collider;
    Handle<Rigidbody> body;
    std::uint64_t serial = 0;
    glm::vec3 velocity{0.0f};
  };
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  // Bullet keeps at most four points per manifold, and a pair of colliders shares one manifold.
  static constexpr int kMaximumPoints = 4;
  struct Pair {
    Key key;
    Side first;  // the lower serial
    Side second;
    bool trigger = false;
    bool resting = false;  // no awake body on either side: a stay is not reported
    int pointCount = 0;
    std::array<ContactPoint, kMaximumPoints> points;  // normals towards first
  };
  struct Event {
    Phase phase;
    const Pair* pair;
  };
  using ListenerList = std::vector<std::pair<Handle<Component>, CollisionListener*>>;

  // This step's touching pairs into current_, sorted by key.
  void Collect(BulletWorld& bullet);
  static bool StillInWorld(const Side& side);
  const ListenerList& ListenersOf(const Side& side);
  void Deliver(Phase phase, const Pair& pair, bool toFirst);

  // The last step's pairs and this step's, sorted by key; with found_ (this step's in the order
  // Bullet keeps its manifolds) and order_ they keep their room from step to step.
  std::vector<Pair> touching_;
  std::vector<Pair> current_;
  std::vector<Pair> found_;
  std::vector<std::uint32_t> order_;
  std::vector<Event> events_;
  // Listener lists of the colliders met in one step's calls: a floor under a hundred limbs is
  // searched once, not a hundred times. Listeners added during the calls wait for the next step.
  std::unordered_map<const Collider*, ListenerList> listeners_;
};

}  // namespace engine
