#include "platform/physics/ContactTracker.h"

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

using ListenerList = std::vector<std::pair<Handle<Component>, CollisionListener*>>;

void AddListeners(const SceneObject& object, ListenerList& out) {
  for (const auto& component : object.Components()) {
    if (auto* listener = dynamic_cast<CollisionListener*>(component.get())) {
      out.emplace_back(Handle<Component>(component.get()), listener);
    }
  }
}

}  // namespace

std::map<ContactTracker::Key, ContactTracker::Pair> ContactTracker::Collect(
    BulletWorld& bullet) const {
  std::map<Key, Pair> current;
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
      auto [it, inserted] = current.try_emplace(Key{first->serial, second->serial});
      Pair& pair = it->second;
      if (inserted) {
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
        pair.first = side(*first);
        pair.second = side(*second);
        pair.trigger = first->trigger || second->trigger;
      }
      // Bullet's normal points from b towards a.
      const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
      ContactPoint contact;
      contact.point =
          (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
      contact.normal = swap ? -normal : normal;
      contact.separation = point.getDistance();
      pair.points.push_back(contact);
    }
  }
  return current;
}

bool ContactTracker::StillInWorld(const Side& side) {
  const Collider* collider = side.collider.Get();
  return collider && collider->record_ && collider->record_->serial == side.serial;
}

void ContactTracker::Update(BulletWorld& bullet) {
  std::map<Key, Pair> current = Collect(bullet);

  // Merge the two key-ordered maps into one ordered list of events. The pairs stay alive in
  // previous/current until the calls are done, whatever the listeners do to the world.
  std::map<Key, Pair> previous;
  previous.swap(touching_);
  std::vector<Event> events;
  events.reserve(current.size() + previous.size());
  auto now = current.begin();
  auto before = previous.begin();
  while (now != current.end() || before != previous.end()) {
    if (before == previous.end() || (now != current.end() && now->first < before->first)) {
      events.push_back({Phase::Enter, &now->second});
      ++now;
    } else if (now == current.end() || before->first < now->first) {
      if (StillInWorld(before->second.first) && StillInWorld(before->second.second)) {
        events.push_back({Phase::Exit, &before->second});
      }
      ++before;
    } else {
      events.push_back({Phase::Stay, &now->second});
      ++now;
      ++before;
    }
  }

  for (const Event& event : events) {
    Deliver(event.phase, *event.pair, true);
    Deliver(event.phase, *event.pair, false);
  }
  // Colliders that left the world during the calls leave their pairs behind; the next step's
  // comparison drops them.
  touching_ = std::move(current);
}

void ContactTracker::Deliver(Phase phase, const Pair& pair, bool toFirst) {
  const Side& self = toFirst ? pair.first : pair.second;
  const Side& other = toFirst ? pair.second : pair.first;
  Collider* collider = self.collider.Get();
  if (!collider) return;

  ListenerList listeners;
  AddListeners(collider->Owner(), listeners);
  if (Rigidbody* body = self.body.Get(); body && &body->Owner() != &collider->Owner()) {
    AddListeners(body->Owner(), listeners);
  }
  if (listeners.empty()) return;

  if (pair.trigger) {
    for (auto& [handle, listener] : listeners) {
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
    collision.contacts = pair.points;
    if (!toFirst) {
      for (ContactPoint& contact : collision.contacts) contact.normal = -contact.normal;
    }
  }
  for (auto& [handle, listener] : listeners) {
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
