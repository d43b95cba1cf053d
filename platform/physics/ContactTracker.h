#pragma once
// Turns the touching pairs of each step into enter, stay and exit callbacks. Internal to
// platform/physics.
//
// After a Bullet step the contact manifolds are read (nothing is called during the step), the
// pairs are keyed by the two colliders' serials (the order in which they joined the world, the
// same in every run) and compared with the previous step's; the callbacks then go out in key
// order. A pair whose collider left the world is dropped without an exit, and a pair with no
// awake body (a ragdoll asleep on the floor) reports no stays.
//
// A level at rest is mostly such sleeping pairs, so they are not read again: Bullet leaves a
// manifold alone while neither of its objects is awake, and an object that wakes stays awake for
// longer than a step. A manifold found with both objects asleep in this step and the last (the
// same manifold, in the same place, with as many points) keeps the pairs read from it before,
// unless the world told the tracker that its records or pair rules changed (RereadAll).

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "platform/physics/Collision.h"

class btCollisionObject;
class btPersistentManifold;

namespace engine {

class BulletWorld;
class Collider;
class CollisionListener;
class Component;
class Rigidbody;
class SceneObject;
struct BodyRecord;
struct ColliderRecord;

class ContactTracker {
 public:
  // Surfaces closer than this count as touching; a margin keeps a body resting on the floor
  // from flickering between enter and exit.
  static constexpr float kContactOffset = 0.01f;

  void Update(BulletWorld& bullet);
  void Clear();
  // A body, collider or layer changed: the pairs kept from the last step may be out of date, and
  // the next step reads every manifold again.
  void RereadAll() { reread_ = true; }

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Side {
    Handle<Collider> collider;
    Handle<Rigidbody> body;
    const BodyRecord* record = nullptr;  // valid until the world changes (RereadAll)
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
  // A pair in a key-ordered list; the pair itself stays in its slot of pairs_ while it lasts.
  struct Entry {
    Key key;
    std::uint32_t slot = 0;
    std::uint32_t order = 0;  // reading order, which breaks ties of the sort
    int manifold = -1;        // the index of the one manifold it was read from, -1 for several
  };
  // What a manifold was at the last step, to tell whether it can have changed since.
  struct SeenManifold {
    const btPersistentManifold* manifold = nullptr;
    const btCollisionObject* a = nullptr;
    const btCollisionObject* b = nullptr;
    int contacts = 0;
    bool resting = false;
    bool kept = false;  // in this step: its pairs are carried over from the last step
  };
  struct Event {
    Phase phase;
    const Pair* pair;
  };
  using ListenerList = std::vector<std::pair<Handle<Component>, CollisionListener*>>;

  // This step's touching pairs into current_, sorted by key.
  void Collect(BulletWorld& bullet);
  void ReadManifold(BulletWorld& bullet, const btPersistentManifold& manifold, int index);
  std::uint32_t NewSlot();
  void ReleaseSlot(std::uint32_t slot);
  static bool StillInWorld(const Side& side);
  const ListenerList& ListenersOf(const Side& side);
  CollisionListener* AsListener(Component& component);
  void Deliver(Phase phase, const Pair& pair, bool toFirst);

  std::vector<Pair> pairs_;
  std::vector<std::uint32_t> freeSlots_;
  // The last step's pairs and this step's, sorted by key; found_ holds the pairs read in this
  // step in the order Bullet keeps its manifolds. All keep their room from step to step.
  std::vector<Entry> touching_;
  std::vector<Entry> current_;
  std::vector<Entry> found_;
  std::vector<SeenManifold> seen_;      // by manifold index
  std::vector<std::uint32_t> dropped_;  // the last step's pairs that this step did not carry
  bool reread_ = true;
  std::vector<Event> events_;
  // Listener lists of the colliders met in one step's calls: a floor under a hundred limbs is
  // searched once, not a hundred times. Listeners added during the calls wait for the next step.
  // Each collider's record says which list is its own in this step.
  std::vector<ListenerList> listenerLists_;
  std::uint32_t listenersUsed_ = 0;
  std::uint64_t updates_ = 0;
  // Whether a class is a collision listener, and where that part lies in it, is the same for
  // every component of the class: asked of the type system once per class, not at each of the
  // thousands of lookups a fight makes. kNotAListener for the others.
  static constexpr std::ptrdiff_t kNotAListener = PTRDIFF_MIN;
  std::unordered_map<const std::type_info*, std::ptrdiff_t> listenerOffsets_;
  Collision collision_;  // the one being delivered, which keeps its room for points
};

}  // namespace engine
