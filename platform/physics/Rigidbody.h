#pragma once
// A 3D rigid body on Bullet. It moves its own object (and with it the children); the colliders
// on the object and on children without a body of their own form its shape.
//
// Units: metres, kilograms, seconds; angular velocity in radians per second about world axes.
// Moving the object by code teleports the body at the next fixed step (velocity kept). A
// kinematic body is moved by MovePosition/MoveRotation (it then pushes what it meets, as a body
// moving at the speed that covers the move in one step) or by code (a teleport, pushes nothing).
// While the body is not in a world (disabled, or no PhysicsWorld installed) the setters keep
// their values for when it joins, and forces are dropped.

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ForceMode.h"

namespace engine {

class ComponentRegistry;
struct BodyRecord;

// Flags of Rigidbody::Constraints: axes of world space along or about which the body stays put.
struct RigidbodyConstraints {
  enum : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
  };
};

enum class CollisionDetectionMode {
  Discrete = 0,
  Continuous = 1,  // swept against what it meets, so a fast body does not tunnel through
  ContinuousDynamic = 2,
  ContinuousSpeculative = 3,
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool isKinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // Linear and angular drag: velocity decays as exp(-drag * t).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  int Constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  bool FreezeRotation() const;
  void SetFreezeRotation(bool freeze);
  CollisionDetectionMode DetectionMode() const { return collisionDetectionMode_; }
  void SetDetectionMode(CollisionDetectionMode mode);

  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(glm::vec3 radiansPerSecond);
  // Velocity of the body's material at a world point (linear plus the turn about the centre).
  glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

  // Centre of mass in the object's local space; computed from the colliders (by volume) unless
  // set. The inertia tensor is diagonal in the frame turned by InertiaTensorRotation.
  glm::vec3 CenterOfMass() const;
  void SetCenterOfMass(glm::vec3 local);
  void ResetCenterOfMass();
  glm::quat InertiaTensorRotation() const;
  void SetInertiaTensorRotation(glm::quat rotation);
  void ResetInertiaTensor();
  glm::vec3 InertiaTensor() const;  // principal moments (kg m^2)
  glm::vec3 WorldCenterOfMass() const;

  // The body's placement (its object's world position and rotation).
  glm::vec3 Position() const;
  glm::quat Rotation() const;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  // A push away from position: full strength at the position, falling off linearly to zero at
  // radius (no fall-off when radius is 0), nothing beyond. The direction is taken from a point
  // upwardsModifier below position, which lifts what it throws. Acts on the centre of mass.
  void AddExplosionForce(float force, glm::vec3 position, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // Kinematic moves: the body reaches the target at the end of the next fixed step. On a dynamic
  // body they teleport.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterType(ComponentRegistry& registry);

 private:
  friend class PhysicsWorld;
  void Changed();  // a setting that needs the body rebuilt

  BodyRecord* record_ = nullptr;
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  int constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  // Kept while the body is not in a world.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  std::optional<glm::vec3> centerOfMass_;
  std::optional<glm::quat> inertiaTensorRotation_;
};

}  // namespace engine
