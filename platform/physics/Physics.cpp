/*
 * Answers ray and sphere queries from the current PhysicsWorld and passes the world settings
 * through to it. A query checks its arguments, brings Bullet up to date, then hands Bullet a
 * callback struct that filters and collects what is touched. Filtering happens in two stages:
 * MayAccept turns down whole objects before their shapes are tested, and Accepts judges the single
 * collider that was hit. Hits travel as ColliderRecord pointers read from the shapes' user
 * pointers and become handles once Bullet has returned.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Bullet loses precision on rays of astronomical length; no level is this large.
constexpr float kLongestRay = 10000.0f;

// The collider a query touched: the shape's own record, or for a child of a compound or a
// triangle of a mesh, the nearest enclosing shape that has one.
const ColliderRecord* RecordOf(const btCollisionObjectWrapper* wrapper) {
  for (; wrapper; wrapper = wrapper->m_parent) {
    if (const void* record = wrapper->getCollisionShape()->getUserPointer()) {
      return static_cast<const ColliderRecord*>(record);
    }
  }
  // Accepts turns null down, so callers can pass this result straight on.
  return nullptr;
}

// Masking the layer with 31 keeps the shift within the 32 bits of the mask. With
// DefaultRaycastLayers, which is ~(1 << 2), a collider on layer 2 shifts a 0 into the low bit and
// is refused, while one on layer 3 gets a 1 and passes.
bool Accepts(const ColliderRecord* record, unsigned layerMask, bool hitTriggers) {
  if (!record || !record->collider) return false;
  if (!((layerMask >> (record->layer & 31)) & 1u)) return false;
  return hitTriggers || !record->trigger;
}

// An explicit Ignore or Collide overrides the world's setting; UseGlobal leaves the switch and
// reads it.
bool HitsTriggers(const PhysicsWorld& world, QueryTriggerInteraction triggers) {
  switch (triggers) {
    case QueryTriggerInteraction::Ignore:
      return false;
    case QueryTriggerInteraction::Collide:
      return true;
    case QueryTriggerInteraction::UseGlobal:
      break;
  }
  return world.QueriesHitTriggers();
}

// Whether anything of an object could pass the mask: Bullet then skips the shape test of the
// rest, which is most of a ray's cost.
bool MayAccept(const btBroadphaseProxy* proxy, unsigned layerMask, bool hitTriggers) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // The user index says which record type the user pointer holds, so it has to be checked before
  // either cast.
  if (object->getUserIndex() == kBodyRecord) {
    // A coarse test over the layers of all the body's solids. With solids on layers 0 and 3 the
    // body's mask is binary 1001, so a query for layer 3 alone lets the body through, and the
    // result callback must still refuse the child on layer 0.
    return (static_cast<const BodyRecord*>(object->getUserPointer())->layerMask & layerMask) != 0;
  }
  if (object->getUserIndex() == kStandaloneRecord) {
    return Accepts(static_cast<const ColliderRecord*>(object->getUserPointer()), layerMask,
                   hitTriggers);
  }
  return false;
}

// Keeps the nearest accepted hit. Returning m_closestHitFraction unchanged rejects a result
// without shortening the ray, so colliders behind a rejected one can still be found.
struct NearestRay : btCollisionWorld::RayResultCallback {
  unsigned layerMask = 0;
  bool hitTriggers = true;
  const ColliderRecord* record = nullptr;
  btVector3 normal;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayAccept(proxy, layerMask, hitTriggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    const btCollisionObject* object = result.m_collisionObject;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound() && result.m_localShapeInfo) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      // For a child of a compound, Bullet passes the child's index in m_triangleIndex. The child's
      // own shape leads to the collider that was hit.
      const int child = result.m_localShapeInfo->m_triangleIndex;
      if (child < 0 || child >= compound->getNumChildShapes()) return m_closestHitFraction;
      shape = compound->getChildShape(child);
    }
    const auto* hit = static_cast<const ColliderRecord*>(shape->getUserPointer());
    if (!Accepts(hit, layerMask, hitTriggers)) return m_closestHitFraction;
    // A shape around the origin is not hit (Bullet reports it at the start of the ray).
    if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
    // Bullet reports hits nearer than m_closestHitFraction, so lowering it is what makes later
    // results nearer ones. A hit at 0.5 followed by one at 0.2 overwrites the record, and no
    // comparison is needed here.
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = object;
    record = hit;
    // A normal in the object's frame needs the object's rotation to become a world normal.
    normal = normalInWorld ? result.m_hitNormalLocal
                           : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }
};

// Gathers a record for each accepted contact point, so a collider touched at several points
// appears several times until OverlapSphere removes the repeats.
struct SphereContacts : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query = nullptr;
  unsigned layerMask = 0;
  bool hitTriggers = true;
  std::vector<const ColliderRecord*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayAccept(proxy, layerMask, hitTriggers);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // A positive distance is a gap: the shapes are close enough for Bullet to report, but do not
    // touch.
    if (point.getDistance() > 0.0f) return 0.0f;
    // Bullet may pass the probe as either side of the pair.
    const btCollisionObjectWrapper* other = a->getCollisionObject() == query ? b : a;
    const ColliderRecord* record = RecordOf(other);
    if (Accepts(record, layerMask, hitTriggers)) found.push_back(record);
    return 0.0f;
  }
};

}  // namespace

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, unsigned layerMask,
                      RaycastHit* hit, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  const float length = glm::length(direction);
  // The negated comparison also refuses a NaN distance. A direction of nearly zero length has no
  // usable unit vector.
  if (!world || length < 1e-9f || !(maxDistance > 0.0f)) return false;
  world->SyncTransformsOncePerStep();
  const glm::vec3 unit = direction / length;
  // The default distance is infinite; clamping it keeps the end point finite, where infinity times
  // a zero component would give NaN.
  const float distance = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * distance);

  NearestRay ray;
  ray.layerMask = layerMask;
  ray.hitTriggers = HitsTriggers(*world, triggers);
  world->Bullet().rayTest(from, to, ray);
  // On a miss the caller's hit is left untouched.
  if (!ray.record) return false;
  if (hit) {
    // The fraction is relative to the clamped length: with an infinite maxDistance, a fraction of
    // 0.0025 is 25 units.
    hit->distance = ray.m_closestHitFraction * distance;
    hit->point = origin + unit * hit->distance;
    hit->normal = glm::normalize(ToGlm(ray.normal));
    hit->collider = Handle<Collider>(ray.record->collider);
    hit->rigidbody =
        ray.record->body ? Handle<Rigidbody>(ray.record->body->rigidbody) : Handle<Rigidbody>();
  }
  return true;
}

std::vector<Handle<Collider>> Physics::OverlapSphere(glm::vec3 center, float radius,
                                                     unsigned layerMask,
                                                     QueryTriggerInteraction triggers) {
  std::vector<Handle<Collider>> result;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return result;
  // Written this way, the test catches NaN as well as negative radii.
  if (!(radius >= 0.0f)) {
    Log::Error("Physics::OverlapSphere: radius {} is negative; nothing is found", radius);
    return result;
  }
  world->SyncTransformsOncePerStep();
  // The floor lets a radius of 0 work as a point query with a tiny sphere.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is not added to the world, so it and its shape can live on the stack for the length
  // of the call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(ToBt(center, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));

  SphereContacts contacts;
  contacts.query = &probe;
  contacts.layerMask = layerMask;
  contacts.hitTriggers = HitsTriggers(*world, triggers);
  world->Bullet().contactTest(&probe, contacts);

  // Sorting by serial gives the order of joining and also brings repeats together, which
  // std::unique relies on: serials 7, 3, 7 become 3, 7, 7 and then 3, 7.
  std::sort(contacts.found.begin(), contacts.found.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
  contacts.found.erase(std::unique(contacts.found.begin(), contacts.found.end()),
                       contacts.found.end());
  result.reserve(contacts.found.size());
  for (const ColliderRecord* record : contacts.found) result.emplace_back(record->collider);
  return result;
}

void Physics::SyncTransforms() {
  // Uses the full sync rather than the once-per-step one of the queries, so objects moved since
  // the last query are picked up.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

unsigned Physics::LayerMask(std::initializer_list<std::string> names) {
  return ProjectSettings::LayerMask(names);
}

glm::vec3 Physics::Gravity() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(glm::vec3 gravity) {
  // Without a world the value is dropped, and Gravity keeps returning its default.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Without a world the answer is true.
  return !world || world->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetQueriesHitTriggers(hit);
}

}  // namespace engine
