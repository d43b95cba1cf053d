/*
 * Gives an object its simulated 3D body by turning settings, pushes, moves and queries into Bullet
 * calls. Settings live in the members: a setter stores the value and calls Changed, which tells
 * PhysicsWorld when there is a record. Calls that read or drive the simulated body fetch it
 * through Live; without one, the getters fall back to the members or the object's transform, and
 * pushes do nothing. PhysicsWorld, not this code, assigns record_. Bullet places a body by its
 * centre of mass and principal axes, so the object's own placement has to be converted through
 * record_->principal.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

// The live Bullet body, rebuilt first if its colliders changed; nullptr when not simulated.
btRigidBody* Live(BodyRecord* record) {
  if (!record) return nullptr;
  if (record->dirty) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->PrepareBody(*record);
  }
  // inBullet is read after PrepareBody has run, so the answer reflects the rebuild. The record
  // keeps ownership of the body; callers fetch the pointer anew in each call and do not store it.
  return record->inBullet ? record->body.get() : nullptr;
}

// A push wakes a sleeping body. One that is awake goes on counting towards its sleep: Bullet puts
// a body to sleep by how it moves, and a steady force that moves nothing (a fighter's balance
// pressing him upright against the floor) must not keep him awake for ever.
void WakeIfAsleep(btRigidBody& body) {
  // activate() also resets Bullet's deactivation time, so calling it on an awake body at every
  // push would keep the countdown from ever finishing.
  if (!body.isActive()) body.activate(true);
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (record_) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveRigidbody(*this);
  }
}

void Rigidbody::OnEnable() {
  // mass_ is also a registered field, so a value can arrive without passing SetMass. Written as a
  // negated test, the check catches NaN too, which compares false with everything.
  if (!(mass_ > 0.0f)) {
    Log::Error("Rigidbody on '{}': mass {} must be above 0; 1 is used", Owner().Name(), mass_);
    mass_ = 1.0f;
  }
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    world->AddRigidbody(*this);
  } else {
    // One flag serves all bodies: the warning is logged once per run and names only the first
    // object that met the problem.
    static bool warned = false;
    if (!warned) {
      Log::Warning(
          "Rigidbody on '{}' is not simulated: no PhysicsWorld is installed (InstallPhysics)",
          Owner().Name());
      warned = true;
    }
  }
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveRigidbody(*this);
}

// Without a record there is nothing to rebuild; the new value waits in its member until the body
// joins a world.
void Rigidbody::Changed() {
  if (!record_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RigidbodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
  if (mass <= 0.0f) {
    Log::Error("Rigidbody on '{}': mass {} must be above 0; it stays {}", Owner().Name(), mass,
               mass_);
    return;
  }
  mass_ = mass;
  Changed();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  if (isKinematic == isKinematic_) return;
  isKinematic_ = isKinematic;
  Changed();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity == useGravity_) return;
  useGravity_ = useGravity;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  Changed();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = angularDrag;
  Changed();
}

void Rigidbody::SetConstraints(int constraints) {
  constraints_ = constraints;
  Changed();
}

// True only when all three axes are frozen. With X and Y alone, 16 + 32 = 48, and 48 & 112 gives
// 48, not 112, so the answer is false.
bool Rigidbody::FreezeRotation() const {
  return (constraints_ & RigidbodyConstraints::FreezeRotation) ==
         RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Only the rotation bits change. Position Y with rotation X is 4 + 16 = 20: freezing gives 116,
  // and unfreezing gives 4, which also drops a rotation axis that was frozen on its own.
  SetConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                        : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode mode) {
  collisionDetectionMode_ = mode;
  Changed();
}

glm::vec3 Rigidbody::Velocity() const {
  const btRigidBody* body = Live(record_);
  return body ? ToGlm(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  velocity_ = velocity;
  if (btRigidBody* body = Live(record_)) {
    body->setLinearVelocity(ToBt(velocity));
    // Setting zero leaves a sleeping body asleep. Any other velocity has to wake it, since Bullet
    // does not move sleeping bodies.
    if (velocity != glm::vec3(0.0f)) body->activate(true);
  }
}

glm::vec3 Rigidbody::AngularVelocity() const {
  const btRigidBody* body = Live(record_);
  return body ? ToGlm(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (btRigidBody* body = Live(record_)) {
    body->setAngularVelocity(ToBt(radiansPerSecond));
    if (radiansPerSecond != glm::vec3(0.0f)) body->activate(true);
  }
}

glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
  const btRigidBody* body = Live(record_);
  if (!body) return velocity_;
  // Bullet wants the offset from the centre of mass, in world axes, and returns v + w x r. A body
  // turning at (0, 0, 2) with no linear velocity gives (0, 2, 0) at the offset (1, 0, 0).
  return ToGlm(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::CenterOfMass() const {
  // Live is called for its effect as well as its answer: it updates a dirty record before
  // principal is read.
  if (Live(record_)) return ToGlm(record_->principal.getOrigin());
  return centerOfMass_.value_or(glm::vec3(0.0f));
}

void Rigidbody::SetCenterOfMass(glm::vec3 local) {
  centerOfMass_ = local;
  Changed();
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMass_.reset();
  Changed();
}

glm::quat Rigidbody::InertiaTensorRotation() const {
  if (Live(record_)) return ToGlm(record_->principal.getRotation());
  return inertiaTensorRotation_.value_or(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Rigidbody::SetInertiaTensorRotation(glm::quat rotation) {
  inertiaTensorRotation_ = glm::normalize(rotation);
  Changed();
}

void Rigidbody::ResetInertiaTensor() {
  inertiaTensorRotation_.reset();
  Changed();
}

glm::vec3 Rigidbody::InertiaTensor() const {
  // Unit moments stand in while there is no live body to have worked them out.
  return Live(record_) ? record_->inertia : glm::vec3(1.0f);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  if (const btRigidBody* body = Live(record_)) return ToGlm(body->getCenterOfMassPosition());
  return Owner().GetTransform().TransformPoint(CenterOfMass());
}

glm::vec3 Rigidbody::Position() const {
  if (const btRigidBody* body = Live(record_)) {
    // The body's transform is that of its mass frame, so undoing principal gives the object's.
    // With the centre of mass at local (0, 1, 0) and no rotation, a body at (5, 3, 0) belongs to
    // an object at (5, 2, 0).
    return ToGlm((body->getWorldTransform() * record_->principal.inverse()).getOrigin());
  }
  return Owner().GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
  if (const btRigidBody* body = Live(record_)) {
    return glm::normalize(
        ToGlm((body->getWorldTransform() * record_->principal.inverse()).getRotation()));
  }
  return Owner().GetTransform().Rotation();
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  btRigidBody* body = Live(record_);
  // A zero force returns early so that it does not wake a sleeping body.
  if (!body || isKinematic_ || force == glm::vec3(0.0f)) return;
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass, so multiplying first cancels it out: for mass 2, an acceleration
      // of 10 is applied as a force of 20. Forces gather until the step, while the impulse modes
      // change the velocity at once.
      body->applyCentralForce(ToBt(force * mass_));
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      body->applyCentralImpulse(ToBt(force * mass_));
      break;
  }
  WakeIfAsleep(*body);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  btRigidBody* body = Live(record_);
  if (!body || isKinematic_ || torque == glm::vec3(0.0f)) return;
  // Mass-independent modes scale by the inertia about the body's principal axes.
  const auto scaledByInertia = [&](glm::vec3 t) {
    const btMatrix3x3& basis = body->getWorldTransform().getBasis();
    const btVector3 local = basis.transpose() * ToBt(t);
    return basis * (local * ToBt(record_->inertia));
  };
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(ToBt(torque));
      break;
    case ForceMode::Acceleration:
      body->applyTorque(scaledByInertia(torque));
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::VelocityChange:
      body->applyTorqueImpulse(scaledByInertia(torque));
      break;
  }
  WakeIfAsleep(*body);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  btRigidBody* body = Live(record_);
  if (!body || isKinematic_ || force == glm::vec3(0.0f)) return;
  // The arm is measured from the centre of mass in world axes; it is what makes an off-centre push
  // turn the body. The mass factor below cancels only the linear part, so the turn still depends
  // on the inertia.
  const btVector3 arm = ToBt(worldPoint) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body->applyForce(ToBt(force), arm);
      break;
    case ForceMode::Acceleration:
      body->applyForce(ToBt(force * mass_), arm);
      break;
    case ForceMode::Impulse:
      body->applyImpulse(ToBt(force), arm);
      break;
    case ForceMode::VelocityChange:
      body->applyImpulse(ToBt(force * mass_), arm);
      break;
  }
  WakeIfAsleep(*body);
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (!Live(record_) || isKinematic_) return;
  const glm::vec3 center = WorldCenterOfMass();
  const float distance = glm::length(center - position);
  if (radius > 0.0f && distance > radius) return;
  // Fall-off uses the true distance, direction the lowered point. With the blast at the origin,
  // the centre at (3, 0, 0), radius 6, force 10 and upwardsModifier 4, the fall-off is 0.5, the
  // direction (0.6, 0.8, 0) and the push (3, 4, 0).
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  glm::vec3 direction = center - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float length = glm::length(direction);
  // When the centre lies on the lowered point there is no direction to normalise, so the push goes
  // straight up instead of dividing by zero.
  direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(direction * force * falloff, mode);
}

void Rigidbody::MovePosition(glm::vec3 position) {
  if (!record_ || !isKinematic_) {
    Owner().GetTransform().SetPosition(position);
    return;
  }
  // A target holds both position and rotation. The first move fills the other half with the
  // current one, so the body does not turn; with a target already pending, its rotation is kept
  // and the two moves combine.
  if (!record_->hasMoveTarget) record_->targetRotation = Rotation();
  record_->targetPosition = position;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddMoveTarget(*record_);
}

void Rigidbody::MoveRotation(glm::quat rotation) {
  if (!record_ || !isKinematic_) {
    Owner().GetTransform().SetRotation(rotation);
    return;
  }
  if (!record_->hasMoveTarget) record_->targetPosition = Position();
  record_->targetRotation = glm::normalize(rotation);
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddMoveTarget(*record_);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = Live(record_);
  // Only a body that is fully asleep counts; one that Bullet has merely marked as ready to sleep
  // is still awake here.
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  btRigidBody* body = Live(record_);
  if (!body || isKinematic_) return;
  // The velocities are cleared first, or the body would resume its old motion on waking.
  body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Live(record_)) body->activate(true);
}

void Rigidbody::RegisterType(ComponentRegistry& registry) {
  // These fields are bound straight to the members, so a write through them skips the setters'
  // checks and Changed. Velocities, centre of mass and inertia rotation are not registered.
  registry.Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("constraints", &Rigidbody::constraints_)
      .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode_);
}

}  // namespace engine
