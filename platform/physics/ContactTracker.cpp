/*
 * Compares the collider pairs touching after this step with those of the step before and tells the
 * listeners on both sides what changed. Update drives it: Collect fills current_, reading
 * manifolds through ReadManifold and carrying sleeping ones over, then a merge of current_ with
 * touching_ gives the events that Deliver sends. The lists hold light entries, while the pairs
 * themselves sit in slots of pairs_, reused through freeSlots_. Update ends by swapping current_
 * into touching_, which is what the next call compares against.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Finds the collider record behind one contact point through the user pointer of its shape. The
// child index matters only for a compound; an index outside its children gives null, and the
// caller then skips the point.
const ColliderRecord* LeafOf(const btCollisionObject& object, int childIndex) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(childIndex);
  }
  return static_cast<const ColliderRecord*>(shape->getUserPointer());
}

}  // namespace

// Forgets the last step without sending exits. seen_ is emptied too, so reread_ is set to have the
// next Collect read every manifold.
void ContactTracker::Clear() {
  pairs_.clear();
  freeSlots_.clear();
  touching_.clear();
  current_.clear();
  found_.clear();
  seen_.clear();
  dropped_.clear();
  reread_ = true;
}

// Growing pairs_ can move its elements, so take a Pair reference only after this call, as
// ReadManifold does.
std::uint32_t ContactTracker::NewSlot() {
  if (!freeSlots_.empty()) {
    const std::uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  pairs_.emplace_back();
  return static_cast<std::uint32_t>(pairs_.size() - 1);
}

// Overwriting the pair lets go of its handles at once. Release a slot once only, or two later
// pairs would be given the same one.
void ContactTracker::ReleaseSlot(std::uint32_t slot) {
  pairs_[slot] = Pair();
  freeSlots_.push_back(slot);
}

void ContactTracker::ReadManifold(BulletWorld& bullet, const btPersistentManifold& manifold,
                                  int index) {
  const btCollisionObject& a = *manifold.getBody0();
  const btCollisionObject& b = *manifold.getBody1();
  if (!bullet.PairCounts(a, b)) return;
  for (int j = 0; j < manifold.getNumContacts(); ++j) {
    const btManifoldPoint& point = manifold.getContactPoint(j);
    // Bullet also keeps points whose surfaces are still apart: one at 0.02 is skipped here, one at
    // 0.005 or at a negative distance (overlap) counts.
    if (point.getDistance() > kContactOffset) continue;
    const ColliderRecord* ra = LeafOf(a, point.m_index0);
    const ColliderRecord* rb = LeafOf(b, point.m_index1);
    if (!ra || !rb || !ra->shape || !rb->shape) continue;
    if (!bullet.ChildPairCounts(*ra->shape, *rb->shape)) continue;
    // The lower serial goes first, so a pair has the same key whichever way round Bullet holds it.
    // With serials 7 for a and 3 for b, swap is true and the key is {3, 7}.
    const bool swap = rb->serial < ra->serial;
    const ColliderRecord* first = swap ? rb : ra;
    const ColliderRecord* second = swap ? ra : rb;
    const Key key{first->serial, second->serial};
    // The points of one pair come in a row (one manifold each).
    if (found_.empty() || found_.back().key != key) {
      // A collider without a body keeps a null record and zero velocity. The velocity is taken
      // from before the step because the solver has already changed the current one.
      auto side = [](const ColliderRecord& record) {
        Side s;
        s.collider = Handle<Collider>(record.collider);
        s.serial = record.serial;
        if (record.body) {
          s.body = Handle<Rigidbody>(record.body->rigidbody);
          s.record = record.body;
          s.velocity = record.body->preStepVelocity;
        }
        return s;
      };
      const std::uint32_t slot = NewSlot();
      Pair& pair = pairs_[slot];
      pair.key = key;
      pair.first = side(*first);
      pair.second = side(*second);
      pair.trigger = first->trigger || second->trigger;
      pair.resting = !a.isActive() && !b.isActive();
      found_.push_back({key, slot, static_cast<std::uint32_t>(found_.size()), index});
    }
    Pair& pair = pairs_[found_.back().slot];
    if (pair.pointCount == kMaximumPoints) continue;
    // Bullet's normal points from b towards a.
    const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
    ContactPoint& contact = pair.points[static_cast<size_t>(pair.pointCount++)];
    contact.point =
        (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
    // The stored normal must point towards first. Unswapped, first is a and Bullet's direction
    // already fits; swapped, first is b and it has to be turned round.
    contact.normal = swap ? -normal : normal;
    contact.separation = point.getDistance();
  }
}

void ContactTracker::Collect(BulletWorld& bullet) {
  found_.clear();
  btCollisionDispatcher& dispatcher = bullet.Dispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  // Read before the flag is cleared, so that one request for rereading covers exactly one Collect.
  // A request made during the callbacks stays set for the next step.
  const bool mayKeep = !reread_;
  reread_ = false;
  // Resizing leaves the surviving elements as the last step wrote them. The loop relies on this:
  // it compares element i with the manifold now at i before overwriting it.
  seen_.resize(static_cast<size_t>(manifolds));
  btPersistentManifold* const* all = dispatcher.getInternalManifoldPointer();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = all[i];
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    const int contacts = manifold->getNumContacts();
    const bool resting = !a->isActive() && !b->isActive();
    SeenManifold& seen = seen_[static_cast<size_t>(i)];
    // Both steps must be at rest, so a manifold is read once more in the step where its bodies are
    // first found asleep. Awake at step 10 and asleep from step 11, it is read at 11, which marks
    // its pair as resting, and kept from 12 on.
    const bool kept = mayKeep && resting && seen.resting && seen.manifold == manifold &&
                      seen.a == a && seen.b == b && seen.contacts == contacts;
    seen = {manifold, a, b, contacts, resting, kept};
    if (!kept && contacts > 0) ReadManifold(bullet, *manifold, i);
  }

  // Sorted by key; ties keep Bullet's order.
  std::sort(found_.begin(), found_.end(), [](const Entry& x, const Entry& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
  // A pair split over two manifolds (never seen, but cheap to allow) becomes one, and is read
  // afresh at the next step.
  size_t merged = 0;
  // Compacts in place: merged counts the entries retained so far and cannot pass i. Keys A, A, B
  // end as A, B, with the points of the second A added to the first up to the maximum.
  for (size_t i = 0; i < found_.size(); ++i) {
    if (merged > 0 && found_[merged - 1].key == found_[i].key) {
      Entry& into = found_[merged - 1];
      Pair& pair = pairs_[into.slot];
      const Pair& from = pairs_[found_[i].slot];
      for (int k = 0; k < from.pointCount && pair.pointCount < kMaximumPoints; ++k) {
        pair.points[static_cast<size_t>(pair.pointCount++)] = from.points[static_cast<size_t>(k)];
      }
      // Clearing resting makes the test for kept fail at the next step, so both manifolds are read
      // again. An index of -1 means an earlier merge has already done this for that entry.
      for (int manifold : {into.manifold, found_[i].manifold}) {
        if (manifold >= 0) seen_[static_cast<size_t>(manifold)].resting = false;
      }
      into.manifold = -1;
      ReleaseSlot(found_[i].slot);
      continue;
    }
    found_[merged++] = found_[i];
  }
  found_.resize(merged);

  // This step's list: the pairs kept from the last step merged with those just read.
  current_.clear();
  dropped_.clear();
  auto fresh = found_.begin();
  // Both lists are in key order, so one pass keeps the result sorted: carried keys 1 and 5 with a
  // fresh 3 give 1, 3, 5.
  for (const Entry& entry : touching_) {
    if (entry.manifold < 0 || entry.manifold >= manifolds ||
        !seen_[static_cast<size_t>(entry.manifold)].kept) {
      // Dropped does not mean ended. A pair that was read again has a new slot under the same key,
      // and its old slot lands here; Update tells a stay from an exit by comparing keys.
      dropped_.push_back(entry.slot);
      continue;
    }
    for (; fresh != found_.end() && fresh->key < entry.key; ++fresh) current_.push_back(*fresh);
    // Velocities are those before this step, as for the pairs just read.
    Pair& pair = pairs_[entry.slot];
    for (Side* side : {&pair.first, &pair.second}) {
      // Following the raw record pointer relies on RereadAll having been called for any change to
      // the world, since then no pair is carried over and this line is not reached.
      if (side->record) side->velocity = side->record->preStepVelocity;
    }
    current_.push_back(entry);
  }
  current_.insert(current_.end(), fresh, found_.end());
}

// The serial is compared as well as the handle: a collider that left and joined again has another
// serial, so its old pair counts as gone.
bool ContactTracker::StillInWorld(const Side& side) {
  const Collider* collider = side.collider.Get();
  return collider && collider->record_ && collider->record_->serial == side.serial;
}

void ContactTracker::Update(BulletWorld& bullet) {
  Collect(bullet);
  // Every pair carried over and none new: all of them rest, and there is nothing to report.
  if (found_.empty() && dropped_.empty()) {
    std::swap(touching_, current_);
    return;
  }
  const std::vector<Entry>& current = current_;
  const std::vector<Entry>& previous = touching_;

  // Merge the two key-ordered lists into one ordered list of events. The pairs stay alive in
  // their slots until the calls are done, whatever the listeners do to the world.
  std::vector<Event>& events = events_;
  events.clear();
  auto now = current.begin();
  auto before = previous.begin();
  while (now != current.end() || before != previous.end()) {
    // For example, last step's keys 2, 3 against this step's 3, 4 give exit 2, stay 3, enter 4. A
    // list that has run out counts as having the larger key.
    if (before == previous.end() || (now != current.end() && now->key < before->key)) {
      events.push_back({Phase::Enter, &pairs_[now->slot]});
      ++now;
    } else if (now == current.end() || before->key < now->key) {
      const Pair& pair = pairs_[before->slot];
      if (StillInWorld(pair.first) && StillInWorld(pair.second)) {
        events.push_back({Phase::Exit, &pair});
      }
      ++before;
    } else {
      // A stay reports the pair from this step's slot, with its new points, not the one from the
      // last step.
      const Pair& pair = pairs_[now->slot];
      if (!pair.resting) events.push_back({Phase::Stay, &pair});
      ++now;
      ++before;
    }
  }

  // A new number makes the list index stored in each collider's record stale, so no list from an
  // earlier step is used again.
  ++updates_;
  listenersUsed_ = 0;
  for (const Event& event : events) {
    Deliver(event.phase, *event.pair, true);
    Deliver(event.phase, *event.pair, false);
  }
  // Nothing of the step stays watched until the next.
  collision_.collider.Reset();
  collision_.rigidbody.Reset();
  collision_.thisCollider.Reset();
  // Clearing the lists lets go of their handles but keeps the room they have grown to.
  for (std::uint32_t i = 0; i < listenersUsed_; ++i) listenerLists_[i].clear();
  // The last step's pairs that were not carried over are done with. Colliders that left the
  // world during the calls leave their pairs behind; the next step's comparison drops them.
  for (std::uint32_t slot : dropped_) ReleaseSlot(slot);
  std::swap(touching_, current_);
}

// The collider must still exist, which Deliver checks first. The returned reference lasts only
// until the next call, as a new list may move the others in listenerLists_.
const ContactTracker::ListenerList& ContactTracker::ListenersOf(const Side& side) {
  const Collider* collider = side.collider.Get();
  // A collider that left the world during the calls has no record to keep its list in; it is
  // searched at each of its (rare) remaining calls.
  ColliderRecord* record = collider->record_;
  if (record && record->listenersUpdate == updates_) return listenerLists_[record->listenersList];
  if (listenersUsed_ == listenerLists_.size()) listenerLists_.emplace_back();
  const std::uint32_t index = listenersUsed_++;
  ListenerList& list = listenerLists_[index];
  list.clear();
  auto add = [&](const SceneObject& object) {
    for (const auto& component : object.Components()) {
      if (CollisionListener* listener = AsListener(*component)) {
        list.emplace_back(Handle<Component>(component.get()), listener);
      }
    }
  };
  add(collider->Owner());
  // Listeners on the body's object hear about its child colliders too. When both share one object
  // it is searched once, or its listeners would be called twice.
  if (Rigidbody* body = side.body.Get(); body && &body->Owner() != &collider->Owner()) {
    add(body->Owner());
  }
  if (record) {
    record->listenersUpdate = updates_;
    record->listenersList = index;
  }
  return list;
}

// Stores the byte distance from the Component to its CollisionListener part, found by one
// dynamic_cast per class. If that part starts 48 bytes in, later components of the class just add
// 48. Zero would be a valid distance, hence the separate kNotAListener value.
CollisionListener* ContactTracker::AsListener(Component& component) {
  auto [known, added] = listenerOffsets_.try_emplace(&typeid(component), kNotAListener);
  char* const start = reinterpret_cast<char*>(&component);
  if (added) {
    if (auto* listener = dynamic_cast<CollisionListener*>(&component)) {
      known->second = reinterpret_cast<char*>(listener) - start;
    }
  }
  if (known->second == kNotAListener) return nullptr;
  return reinterpret_cast<CollisionListener*>(start + known->second);
}

void ContactTracker::Deliver(Phase phase, const Pair& pair, bool toFirst) {
  const Side& self = toFirst ? pair.first : pair.second;
  const Side& other = toFirst ? pair.second : pair.first;
  // An earlier callback of this step may have destroyed the collider, so there may be nobody left
  // to tell.
  if (!self.collider) return;
  const ListenerList& listeners = ListenersOf(self);
  if (listeners.empty()) return;

  if (pair.trigger) {
    for (const auto& [handle, listener] : listeners) {
      Collider* otherCollider = other.collider.Get();
      // Checked again for each listener, because the one just called may have destroyed the next
      // listener or the other collider, and the callback needs a live reference.
      if (!handle || !otherCollider) continue;
      switch (phase) {
        case Phase::Enter:
          listener->OnTriggerEnter(*otherCollider);
          break;
        case Phase::Stay:
          listener->OnTriggerStay(*otherCollider);
          break;
        case Phase::Exit:
          listener->OnTriggerExit(*otherCollider);
          break;
      }
    }
    return;
  }

  // Kept from call to call so that its points need no new room; a listener that keeps the
  // collision copies it.
  Collision& collision = collision_;
  collision.collider = other.collider;
  collision.rigidbody = other.body;
  collision.thisCollider = self.collider;
  // Seen from the receiving side: a body falling at (0, -5, 0) onto a still floor gets (0, 5, 0),
  // and the floor gets (0, -5, 0).
  collision.relativeVelocity = other.velocity - self.velocity;
  collision.contacts.clear();
  // An exit carries no contacts, since the pair's points date from the step before.
  if (phase != Phase::Exit) {
    collision.contacts.assign(pair.points.begin(), pair.points.begin() + pair.pointCount);
    // Stored normals point towards first, so they are turned round for second; each side then sees
    // normals pointing towards itself.
    if (!toFirst) {
      for (ContactPoint& contact : collision.contacts) contact.normal = -contact.normal;
    }
  }
  for (const auto& [handle, listener] : listeners) {
    if (!handle) continue;
    switch (phase) {
      case Phase::Enter:
        listener->OnCollisionEnter(collision);
        break;
      case Phase::Stay:
        listener->OnCollisionStay(collision);
        break;
      case Phase::Exit:
        listener->OnCollisionExit(collision);
        break;
    }
  }
}

}  // namespace engine
