#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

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

void ContactTracker::Collect(BulletWorld& bullet) {
  std::vector<Pair>& current = found_;
  current.clear();
  btCollisionDispatcher& dispatcher = bullet.Dispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() == 0) continue;
    const btCollisionObject& a = *manifold->getBody0();
    const btCollisionObject& b = *manifold->getBody1();
    if (!bullet.PairCounts(a, b)) continue;
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      if (point.getDistance() > kContactOffset) continue;
      const ColliderRecord* ra = LeafOf(a, point.m_index0);
      const ColliderRecord* rb = LeafOf(b, point.m_index1);
      if (!ra || !rb || !ra->shape || !rb->shape) continue;
      if (!bullet.ChildPairCounts(*ra->shape, *rb->shape)) continue;
      const bool swap = rb->serial < ra->serial;
      const ColliderRecord* first = swap ? rb : ra;
      const ColliderRecord* second = swap ? ra : rb;
      const Key key{first->serial, second->serial};
      // The points of one pair come in a row (one manifold each).
      if (current.empty() || current.back().key != key) {
        auto side = [](const ColliderRecord& record) {
          Side s;
          s.collider = Handle<Collider>(record.collider);
          s.serial = record.serial;
          if (record.body) {
            s.body = Handle<Rigidbody>(record.body->rigidbody);
            s.velocity = record.body->preStepVelocity;
          }
          return s;
        };
        Pair& pair = current.emplace_back();
        pair.key = key;
        pair.first = side(*first);
        pair.second = side(*second);
        pair.trigger = first->trigger || second->trigger;
        pair.resting = !a.isActive() && !b.isActive();
      }
      Pair& pair = current.back();
      if (pair.pointCount == kMaximumPoints) continue;
      // Bullet's normal points from b towards a.
      const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
      ContactPoint& contact = pair.points[static_cast<size_t>(pair.pointCount++)];
      contact.point =
          (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
      contact.normal = swap ? -normal : normal;
      contact.separation = point.getDistance();
    }
  }
  // Sorted through their indexes, so that each pair moves once; ties keep Bullet's order.
  order_.resize(current.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t x, std::uint32_t y) {
    return current[x].key != current[y].key ? current[x].key < current[y].key : x < y;
  });
  current_.clear();
  for (std::uint32_t index : order_) {
    Pair& pair = current[index];
    // A pair split over two manifolds (never seen, but cheap to allow) becomes one.
    if (!current_.empty() && current_.back().key == pair.key) {
      Pair& into = current_.back();
      for (int k = 0; k < pair.pointCount && into.pointCount < kMaximumPoints; ++k) {
        into.points[static_cast<size_t>(into.pointCount++)] = pair.points[static_cast<size_t>(k)];
      }
      continue;
    }
    current_.push_back(std::move(pair));
  }
}

bool ContactTracker::StillInWorld(const Side& side) {
  const Collider* collider = side.collider.Get();
  return collider && collider->record_ && collider->record_->serial == side.serial;
}

void ContactTracker::Update(BulletWorld& bullet) {
  Collect(bullet);
  const std::vector<Pair>& current = current_;
  const std::vector<Pair>& previous = touching_;

  // Merge the two key-ordered lists into one ordered list of events. The pairs stay alive in
  // previous/current until the calls are done, whatever the listeners do to the world.
  std::vector<Event>& events = events_;
  events.clear();
  events.reserve(current.size() + previous.size());
  auto now = current.begin();
  auto before = previous.begin();
  while (now != current.end() || before != previous.end()) {
    if (before == previous.end() || (now != current.end() && now->key < before->key)) {
      events.push_back({Phase::Enter, &*now});
      ++now;
    } else if (now == current.end() || before->key < now->key) {
      if (StillInWorld(before->first) && StillInWorld(before->second)) {
        events.push_back({Phase::Exit, &*before});
      }
      ++before;
    } else {
      if (!now->resting) events.push_back({Phase::Stay, &*now});
      ++now;
      ++before;
    }
  }

  listeners_.clear();
  for (const Event& event : events) {
    Deliver(event.phase, *event.pair, true);
    Deliver(event.phase, *event.pair, false);
  }
  listeners_.clear();
  // Colliders that left the world during the calls leave their pairs behind; the next step's
  // comparison drops them.
  std::swap(touching_, current_);
}

const ContactTracker::ListenerList& ContactTracker::ListenersOf(const Side& side) {
  const Collider* collider = side.collider.Get();
  auto [it, inserted] = listeners_.try_emplace(collider);
  if (!inserted) return it->second;
  ListenerList& list = it->second;
  auto add = [&](const SceneObject& object) {
    for (const auto& component : object.Components()) {
      if (auto* listener = dynamic_cast<CollisionListener*>(component.get())) {
        list.emplace_back(Handle<Component>(component.get()), listener);
      }
    }
  };
  add(collider->Owner());
  if (Rigidbody* body = side.body.Get(); body && &body->Owner() != &collider->Owner()) {
    add(body->Owner());
  }
  return list;
}

void ContactTracker::Deliver(Phase phase, const Pair& pair, bool toFirst) {
  const Side& self = toFirst ? pair.first : pair.second;
  const Side& other = toFirst ? pair.second : pair.first;
  if (!self.collider) return;
  const ListenerList& listeners = ListenersOf(self);
  if (listeners.empty()) return;

  if (pair.trigger) {
    for (const auto& [handle, listener] : listeners) {
      Collider* otherCollider = other.collider.Get();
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

  Collision collision;
  collision.collider = other.collider;
  collision.rigidbody = other.body;
  collision.thisCollider = self.collider;
  collision.relativeVelocity = other.velocity - self.velocity;
  if (phase != Phase::Exit) {
    collision.contacts.assign(pair.points.begin(), pair.points.begin() + pair.pointCount);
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
