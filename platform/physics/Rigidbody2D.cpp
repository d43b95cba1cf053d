/*
 * Gives an object its Box2D body, with the same split as the 3D component: setters store a value
 * and report it through Changed, while velocities, forces and moves go to the body itself when
 * there is one. Without a body, getters answer from the members or the object's transform. Box2D
 * works in radians and this interface in degrees, so angles and angular velocities are converted
 * on the way in and out. Kinematic moves are only noted in the record, as a target for the world
 * to carry out.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics2DRecords.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

// Nothing is rebuilt here, unlike in the 3D version: the body is returned as it stands and may be
// null even when there is a record.
b2Body* Live(Body2DRecord* record) {
  return record ? record->body : nullptr;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (record_) {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->RemoveRigidbody(*this);
  }
}

void Rigidbody2D::OnEnable() {
  // The negated test also catches NaN, and covers a mass that came in through the registered field
  // and not through SetMass.
  if (!(mass_ > 0.0f)) {
    Log::Error("Rigidbody2D on '{}': mass {} must be above 0; 1 is used", Owner().Name(), mass_);
    mass_ = 1.0f;
  }
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
    world->AddRigidbody(*this);
  } else {
    // Shared by all 2D bodies, so the warning appears once per run.
    static bool warned = false;
    if (!warned) {
      Log::Warning(
          "Rigidbody2D on '{}' is not simulated: no PhysicsWorld2D is installed (InstallPhysics)",
          Owner().Name());
      warned = true;
    }
  }
}

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->RemoveRigidbody(*this);
}

void Rigidbody2D::Changed() {
  if (!record_) return;
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->RigidbodyChanged(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  Changed();
}

void Rigidbody2D::SetMass(float mass) {
  if (mass <= 0.0f) {
    Log::Error("Rigidbody2D on '{}': mass {} must be above 0; it stays {}", Owner().Name(), mass,
               mass_);
    return;
  }
  mass_ = mass;
  Changed();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  Changed();
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  Changed();
}

void Rigidbody2D::SetAngularDrag(float angularDrag) {
  angularDrag_ = angularDrag;
  Changed();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Changed();
}

glm::vec2 Rigidbody2D::Velocity() const {
  const b2Body* body = Live(record_);
  return body ? glm::vec2(body->GetLinearVelocity().x, body->GetLinearVelocity().y) : velocity_;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
  velocity_ = velocity;
  // No explicit wake is needed: Box2D wakes the body itself when the velocity is not zero, and
  // ignores the call on a static body.
  if (b2Body* body = Live(record_)) body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
  const b2Body* body = Live(record_);
  // The member is already in degrees; only Box2D's value needs converting.
  return body ? glm::degrees(body->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (b2Body* body = Live(record_)) body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

float Rigidbody2D::Inertia() const {
  const b2Body* body = Live(record_);
  if (!body) return inertia_.value_or(0.0f);
  // Box2D reports it about the origin.
  const b2Vec2 c = body->GetLocalCenter();
  // The parallel axis theorem moves the value to the centre of mass. With mass 2, a local centre
  // at (1, 0) and 5 reported about the origin, the result is 5 - 2 * 1 = 3.
  return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetInertia(float inertia) {
  // An empty optional equals no number, so the first call goes through even when it sets 0.
  if (inertia_ == inertia) return;
  inertia_ = inertia;
  Changed();
}

glm::vec2 Rigidbody2D::Position() const {
  if (const b2Body* body = Live(record_)) return {body->GetPosition().x, body->GetPosition().y};
  const glm::vec3 p = Owner().GetTransform().Position();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
  if (const b2Body* body = Live(record_)) return glm::degrees(body->GetAngle());
  // The angle is read from where the rotation takes the x axis: a quarter turn gives (0, 1, 0) and
  // so 90. This lies between -180 and 180, whereas Box2D's angle keeps counting past a full turn.
  const glm::vec3 x = Owner().GetTransform().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return glm::degrees(std::atan2(x.y, x.x));
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  b2Body* body = Live(record_);
  // There is no check of the body type, because Box2D ignores forces and impulses on bodies that
  // are not dynamic. The true passed below wakes a sleeping body.
  if (!body) return;
  if (mode == ForceMode2D::Impulse) {
    body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  } else {
    body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* body = Live(record_);
  if (!body) return;
  // N m: the turn it gives is in radians, whatever the degrees the component reports.
  if (mode == ForceMode2D::Impulse) {
    body->ApplyAngularImpulse(torque, true);
  } else {
    body->ApplyTorque(torque, true);
  }
}

void Rigidbody2D::MovePosition(glm::vec2 position) {
  if (!record_ || bodyType_ != RigidbodyType2D::Kinematic) {
    // The simulation has no z, so the object's own depth is carried over.
    const float z = Owner().GetTransform().Position().z;
    Owner().GetTransform().SetPosition({position.x, position.y, z});
    return;
  }
  // The first move of a pair fills in the current angle, so that moving alone does not turn the
  // body. If a target is already pending, its angle stays and both moves apply.
  if (!record_->hasMoveTarget) record_->targetAngle = record_->body->GetAngle();
  record_->targetPosition = position;
  record_->hasMoveTarget = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!record_ || bodyType_ != RigidbodyType2D::Kinematic) {
    // This replaces the whole rotation with a turn about z, so any tilt about x or y is lost.
    Owner().GetTransform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    return;
  }
  if (!record_->hasMoveTarget) {
    record_->targetPosition = {record_->body->GetPosition().x, record_->body->GetPosition().y};
  }
  record_->targetAngle = glm::radians(degrees);
  record_->hasMoveTarget = true;
}

bool Rigidbody2D::IsAwake() const {
  const b2Body* body = Live(record_);
  return body && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (b2Body* body = Live(record_)) body->SetAwake(true);
}

void Rigidbody2D::RegisterType(ComponentRegistry& registry) {
  // Velocities and inertia are not registered, so they keep their defaults until code sets them.
  registry.Register<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("drag", &Rigidbody2D::drag_)
      .Field("angularDrag", &Rigidbody2D::angularDrag_)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation_);
}

}  // namespace engine
