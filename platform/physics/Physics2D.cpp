/*
 * Casts rays through the current Box2D world and forwards gravity and ignored pairs to it. Raycast
 * syncs the world on each valid call, lets NearestRay2D filter fixtures while Box2D walks them,
 * then copies the remaining hit to the caller. Without a world, setters do nothing and getters
 * return fixed defaults.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2DRecords.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Box2D loses precision on rays of astronomical length; no level is this large.
constexpr float kLongestRay = 10000.0f;

// Box2D reports fixtures in no particular order and is steered by the return value: -1 ignores the
// fixture, a fraction cuts the ray there. After a hit at 0.6, one at 0.8 is no longer reported and
// one at 0.3 replaces it, so the last hit stored is the nearest.
class NearestRay2D : public b2RayCastCallback {
 public:
  unsigned layerMask = 0;
  bool hitTriggers = true;
  const Collider2DRecord* record = nullptr;
  b2Vec2 point{0.0f, 0.0f};
  b2Vec2 normal{0.0f, 0.0f};
  float fraction = 1.0f;

  float ReportFixture(b2Fixture* fixture, const b2Vec2& at, const b2Vec2& surface,
                      float hitFraction) override {
    // Box2D keeps user data as an integer, hence the reinterpret_cast.
    const auto* hit = reinterpret_cast<const Collider2DRecord*>(fixture->GetUserData().pointer);
    if (!hit || !((layerMask >> (hit->layer & 31)) & 1u)) return -1.0f;  // look past it
    if (fixture->IsSensor() && !hitTriggers) return -1.0f;
    record = hit;
    point = at;
    normal = surface;
    fraction = hitFraction;
    return hitFraction;  // only nearer hits from now on
  }
};

}  // namespace

bool Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, unsigned layerMask,
                        RaycastHit2D* hit, bool hitTriggers) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  const float length = glm::length(direction);
  // The negated test also refuses a NaN distance.
  if (!world || length < 1e-9f || !(distance > 0.0f)) return false;
  world->SyncTransforms();
  const glm::vec2 unit = direction / length;
  // Keeps the end point finite for the default infinite distance.
  const float reach = std::min(distance, kLongestRay);
  const glm::vec2 end = origin + unit * reach;
  NearestRay2D ray;
  ray.layerMask = layerMask;
  ray.hitTriggers = hitTriggers;
  world->Box2D().RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  if (!ray.record) return false;
  if (hit) {
    hit->point = {ray.point.x, ray.point.y};
    hit->normal = {ray.normal.x, ray.normal.y};
    // The fraction counts along the clamped ray, so it is scaled by reach, not by distance.
    hit->distance = ray.fraction * reach;
    hit->collider = Handle<Collider2D>(ray.record->collider);
    hit->rigidbody =
        ray.record->body ? Handle<Rigidbody2D>(ray.record->body->rigidbody) : Handle<Rigidbody2D>();
  }
  return true;
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  return world && world->IsIgnored(a, b);
}

glm::vec2 Physics2D::Gravity() {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  return world ? world->Gravity() : glm::vec2(0.0f, -9.81f);
}

void Physics2D::SetGravity(glm::vec2 gravity) {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->SetGravity(gravity);
}

}  // namespace engine
