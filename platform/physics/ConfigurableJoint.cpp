#include "platform/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// Limits and drives are written as objects in templates: {"limit": 30, "bounciness": 0}.
template <>
struct FieldTraits<SoftJointLimit> {
  static bool Read(const Json& j, SoftJointLimit& v, FieldReader& r) {
    if (!j.is_object()) return r.Fail("expected {\"limit\": degrees or metres, ...}");
    return ReadMember(j, "limit", v.limit, r) && ReadMember(j, "bounciness", v.bounciness, r) &&
           ReadMember(j, "contactDistance", v.contactDistance, r);
  }
  static Json Write(const SoftJointLimit& v, FieldWriter&) {
    return {
        {"limit", v.limit}, {"bounciness", v.bounciness}, {"contactDistance", v.contactDistance}};
  }
  static bool ReadMember(const Json& j, const char* name, float& value, FieldReader& r) {
    if (!j.contains(name)) return true;
    if (!j[name].is_number()) return r.Fail(std::string(name) + " must be a number");
    value = j[name].get<float>();
    return true;
  }
};

template <>
struct FieldTraits<JointDrive> {
  static bool Read(const Json& j, JointDrive& v, FieldReader& r) {
    if (!j.is_object())
      return r.Fail("expected {\"positionSpring\": ..., \"positionDamper\": ...}");
    return FieldTraits<SoftJointLimit>::ReadMember(j, "positionSpring", v.positionSpring, r) &&
           FieldTraits<SoftJointLimit>::ReadMember(j, "positionDamper", v.positionDamper, r);
  }
  static Json Write(const JointDrive& v, FieldWriter&) {
    return {{"positionSpring", v.positionSpring}, {"positionDamper", v.positionDamper}};
  }
};

namespace {

// The constraint's middle Euler axis (y) cannot reach 90 degrees.
constexpr float kMaximumSwingY = 89.0f;
// Firm limits: the default error reduction lets a loaded limb sink well past its stop.
constexpr float kLimitErp = 0.8f;

// Bullet treats lower > upper as free.
struct Range {
  float lower;
  float upper;
};
constexpr Range kFree{1.0f, -1.0f};

Range Linear(ConfigurableJointMotion motion, float limit) {
  switch (motion) {
    case ConfigurableJointMotion::Locked:
      return {0.0f, 0.0f};
    case ConfigurableJointMotion::Limited:
      return {-std::abs(limit), std::abs(limit)};
    case ConfigurableJointMotion::Free:
      break;
  }
  return kFree;
}

Range Angular(ConfigurableJointMotion motion, float lowDegrees, float highDegrees) {
  switch (motion) {
    case ConfigurableJointMotion::Locked:
      return {0.0f, 0.0f};
    case ConfigurableJointMotion::Limited:
      return {glm::radians(std::min(lowDegrees, highDegrees)),
              glm::radians(std::max(lowDegrees, highDegrees))};
    case ConfigurableJointMotion::Free:
      break;
  }
  return kFree;
}

// x along axis, y along the part of secondary perpendicular to it.
glm::quat JointAxes(glm::vec3 axis, glm::vec3 secondary) {
  glm::vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
  glm::vec3 y = secondary - x * glm::dot(secondary, x);
  if (glm::length(y) < 1e-6f) {
    y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    y = y - x * glm::dot(y, x);
  }
  y = glm::normalize(y);
  const glm::vec3 z = glm::cross(x, y);
  return glm::quat_cast(glm::mat3(x, y, z));
}

// A body's moment of inertia about an axis through its centre of mass; infinite for a body that
// does not turn (static, kinematic or the world).
float MomentAbout(const btRigidBody& body, const btVector3& axis) {
  if (body.getInvMass() <= 0.0f) return std::numeric_limits<float>::infinity();
  const btVector3 local = body.getWorldTransform().getBasis().transpose() * axis;
  const float inverse = local.dot(local * body.getInvInertiaDiagLocal());
  return inverse > 0.0f ? 1.0f / inverse : std::numeric_limits<float>::infinity();
}

// What an angular drive turns: a pure torque on each body, so the two moments in series.
float RowInertia(float own, float other) {
  if (std::isinf(other)) return own;
  if (std::isinf(own)) return other;
  return own * other / (own + other);
}

// Bullet keeps a drive within what its step can integrate, but it reckons an angular drive's
// inertia with the anchor's distance from each centre of mass, as though each body swung about
// the anchor. About a limb's long axis, or between two heavy bodies, that is many times what the
// torque meets, and the drive overshoots: the limb flips from stop to stop at every step and the
// ragdoll never comes to rest. The same bounds, on the moments the torque turns: the spring no
// faster than a quarter radian of its period per step, the damper no more than stops the turn in
// one step.
JointDrive StableDrive(const JointDrive& drive, float inertia, float step) {
  if (std::isinf(inertia)) return drive;
  return {std::min(drive.positionSpring, inertia / (16.0f * step * step)),
          std::min(drive.positionDamper, inertia / step)};
}

void ApplyDrive(btGeneric6DofSpring2Constraint& c, int index, const JointDrive& drive,
                float target) {
  if (drive.positionSpring <= 0.0f && drive.positionDamper <= 0.0f) return;
  c.enableSpring(index, true);
  c.setStiffness(index, std::max(drive.positionSpring, 0.0f));
  c.setDamping(index, std::max(drive.positionDamper, 0.0f));
  c.setEquilibriumPoint(index, target);
}

}  // namespace

ConfigurableJoint::~ConfigurableJoint() {
  if (record_) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveJoint(*this);
  }
}

void ConfigurableJoint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveJoint(*this);
}

bool ConfigurableJoint::IsBuilt() const {
  return record_ && record_->constraint;
}

void ConfigurableJoint::Rebuild() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RebuildJoint(*this);
}

glm::vec3 ConfigurableJoint::CurrentAngles() const {
  if (!IsBuilt()) return glm::vec3(0.0f);
  btGeneric6DofSpring2Constraint& c = *record_->constraint;
  c.calculateTransforms();
  return glm::degrees(glm::vec3(c.getAngle(0), c.getAngle(1), c.getAngle(2)));
}

std::unique_ptr<btGeneric6DofSpring2Constraint> ConfigurableJoint::CreateConstraint(
    btRigidBody* connected, btRigidBody& own) const {
  // The joint frame in the world now; each body's frame is that seen from the body, so the
  // present pose is angle 0.
  const Transform& transform = Owner().GetTransform();
  const btTransform frame =
      ToBt(transform.TransformPoint(anchor),
           glm::normalize(transform.Rotation() * JointAxes(axis, secondaryAxis)));
  const btTransform inOwn = own.getWorldTransform().inverse() * frame;
  // Bullet measures the turn of its first body's frame as seen from the second's, negated; with
  // this body first, the angles are this body's turn relative to the connected one.
  btRigidBody& other = connected ? *connected : btTypedConstraint::getFixedBody();
  const btTransform inOther = other.getWorldTransform().inverse() * frame;
  auto c = std::make_unique<btGeneric6DofSpring2Constraint>(own, other, inOwn, inOther, RO_XYZ);

  const Range lx = Linear(xMotion, linearLimit.limit);
  const Range ly = Linear(yMotion, linearLimit.limit);
  const Range lz = Linear(zMotion, linearLimit.limit);
  c->setLinearLowerLimit(btVector3(lx.lower, ly.lower, lz.lower));
  c->setLinearUpperLimit(btVector3(lx.upper, ly.upper, lz.upper));

  float swingY = std::abs(angularYLimit.limit);
  if (angularYMotion == ConfigurableJointMotion::Limited && swingY > kMaximumSwingY) {
    Log::Warning(
        "ConfigurableJoint on '{}': angularYLimit {} is above {} degrees, which the joint cannot "
        "hold; it is clamped (put the widest range on the x or z axis)",
        Owner().Name(), swingY, kMaximumSwingY);
    swingY = kMaximumSwingY;
  }
  const Range ax = Angular(angularXMotion, lowAngularXLimit.limit, highAngularXLimit.limit);
  const Range ay = Angular(angularYMotion, -swingY, swingY);
  const Range az = Angular(angularZMotion, -angularZLimit.limit, angularZLimit.limit);
  c->setAngularLowerLimit(btVector3(ax.lower, ay.lower, az.lower));
  c->setAngularUpperLimit(btVector3(ax.upper, ay.upper, az.upper));

  const float bounce[6] = {linearLimit.bounciness,   linearLimit.bounciness,
                           linearLimit.bounciness,   lowAngularXLimit.bounciness,
                           angularYLimit.bounciness, angularZLimit.bounciness};
  for (int i = 0; i < 6; ++i) {
    c->setParam(BT_CONSTRAINT_STOP_ERP, kLimitErp, i);
    c->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, i);
    c->setBounce(i, bounce[i]);
  }

  // Bullet measures the connected body's offset from this one, and decomposes the inverse turn:
  // both targets are turned round to mean this body's place relative to the connected one.
  ApplyDrive(*c, 0, xDrive, -targetPosition.x);
  ApplyDrive(*c, 1, yDrive, -targetPosition.y);
  ApplyDrive(*c, 2, zDrive, -targetPosition.z);
  btVector3 targetAngles(0.0f, 0.0f, 0.0f);
  btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(glm::inverse(targetRotation))),
                                                   targetAngles);
  // The longest step the game takes: slow motion only shortens it.
  const float step = std::max(Time::FixedDeltaTime(), Time::kProjectFixedStep);
  const JointDrive* angularDrives[3] = {&angularXDrive, &angularYZDrive, &angularYZDrive};
  for (int i = 0; i < 3; ++i) {
    const btVector3 axisNow = frame.getBasis().getColumn(i);
    const float inertia = RowInertia(MomentAbout(own, axisNow), MomentAbout(other, axisNow));
    ApplyDrive(*c, 3 + i, StableDrive(*angularDrives[i], inertia, step), targetAngles[i]);
  }
  return c;
}

void ConfigurableJoint::RegisterType(ComponentRegistry& registry) {
  registry.Register<ConfigurableJoint>("ConfigurableJoint")
      .Field("connectedBody", &ConfigurableJoint::connectedBody)
      .Field("anchor", &ConfigurableJoint::anchor)
      .Field("axis", &ConfigurableJoint::axis)
      .Field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
      .Field("xMotion", &ConfigurableJoint::xMotion)
      .Field("yMotion", &ConfigurableJoint::yMotion)
      .Field("zMotion", &ConfigurableJoint::zMotion)
      .Field("angularXMotion", &ConfigurableJoint::angularXMotion)
      .Field("angularYMotion", &ConfigurableJoint::angularYMotion)
      .Field("angularZMotion", &ConfigurableJoint::angularZMotion)
      .Field("linearLimit", &ConfigurableJoint::linearLimit)
      .Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
      .Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
      .Field("angularYLimit", &ConfigurableJoint::angularYLimit)
      .Field("angularZLimit", &ConfigurableJoint::angularZLimit)
      .Field("xDrive", &ConfigurableJoint::xDrive)
      .Field("yDrive", &ConfigurableJoint::yDrive)
      .Field("zDrive", &ConfigurableJoint::zDrive)
      .Field("angularXDrive", &ConfigurableJoint::angularXDrive)
      .Field("angularYZDrive", &ConfigurableJoint::angularYZDrive)
      .Field("targetPosition", &ConfigurableJoint::targetPosition)
      .Field("targetRotation", &ConfigurableJoint::targetRotation)
      .Field("enableCollision", &ConfigurableJoint::enableCollision);
}

}  // namespace engine
