#pragma once
// A 2D rigid body on Box2D, moving its object in x and y and turning it about z. Angles are in
// degrees and angular velocity in degrees per second, counter-clockwise positive (x right, y up).
// Moving the object by code teleports the body at the next step; MovePosition moves a kinematic
// body there over one step (pushing what it meets).

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class ComponentRegistry;
struct Body2DRecord;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool IsKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  float Mass() const { return mass_; }
  void SetMass(float mass);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  glm::vec2 Velocity() const;
  void SetVelocity(glm::vec2 velocity);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  // Rotational inertia about the centre of mass (kg m^2); computed from the colliders unless set.
  float Inertia() const;
  void SetInertia(float inertia);

  glm::vec2 Position() const;
  float Rotation() const;  // degrees

  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  void MovePosition(glm::vec2 position);
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterType(ComponentRegistry& registry);

 private:
  friend class PhysicsWorld2D;
  void Changed();

  Body2DRecord* record_ = nullptr;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0.0f;
  std::optional<float> inertia_;
};

}  // namespace engine
