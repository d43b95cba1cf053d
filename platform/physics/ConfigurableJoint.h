#pragma once
// A ragdoll joint between this object's rigid body and connectedBody (or the world when that is
// empty), on Bullet's 6-DOF spring constraint.
//
// The joint frame: origin at anchor (this object's local space), x along axis, y along
// secondaryAxis (made perpendicular), z = x cross y. The pose at the moment the joint is built is
// angle 0 on every axis, so the bind pose always lies inside the limits. Angles are in degrees and
// describe this body's turn relative to the connected body. The swing about y is limited to
// below 90 degrees either way (the middle axis of the constraint's Euler order): keep the widest
// range on x or z. Jointed bodies do not collide with each other.

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class btGeneric6DofSpring2Constraint;
class btRigidBody;

namespace engine {

class ComponentRegistry;
class Rigidbody;
struct JointRecord;

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

struct SoftJointLimit {
  float limit = 0.0f;  // metres for the linear limit, degrees for angular ones
  float bounciness = 0.0f;
  float contactDistance = 0.0f;
};

// A spring towards the target: force (or torque) = positionSpring * error - positionDamper * speed.
struct JointDrive {
  float positionSpring = 0.0f;
  float positionDamper = 0.0f;
};

class ConfigurableJoint : public Component {
 public:
  ~ConfigurableJoint() override;

  // Settings, read when the joint is built (call Rebuild after changing them on a live joint).
  Handle<Rigidbody> connectedBody;
  glm::vec3 anchor{0.0f};
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  glm::vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  SoftJointLimit linearLimit;
  SoftJointLimit lowAngularXLimit;
  SoftJointLimit highAngularXLimit;
  SoftJointLimit angularYLimit;
  SoftJointLimit angularZLimit;
  JointDrive xDrive;
  JointDrive yDrive;
  JointDrive zDrive;
  JointDrive angularXDrive;
  JointDrive angularYZDrive;
  glm::vec3 targetPosition{0.0f};                    // in the joint frame, metres
  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};  // in the joint frame, from the bind pose
  bool enableCollision = false;

  // The joint's current turn of this body relative to the connected one, in degrees about the
  // joint's x, y and z axes (0 at the bind pose); zero while the joint is not built.
  glm::vec3 CurrentAngles() const;
  bool IsBuilt() const;
  // Takes new settings on a live joint; the current pose becomes the new bind pose.
  void Rebuild();

  void OnEnable() override;
  void OnDisable() override;

  // For the world: the Bullet joint between the two bodies as they are placed now.
  std::unique_ptr<btGeneric6DofSpring2Constraint> CreateConstraint(btRigidBody* connected,
                                                                   btRigidBody& own) const;

  static void RegisterType(ComponentRegistry& registry);

 private:
  friend class PhysicsWorld;
  JointRecord* record_ = nullptr;
};

}  // namespace engine
