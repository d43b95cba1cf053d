#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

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
