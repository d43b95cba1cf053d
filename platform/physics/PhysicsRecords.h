#pragma once
// What the 3D world keeps for each component it simulates. Internal to platform/physics.
//
// Bullet objects point back here: a body's btRigidBody and a standalone collider's
// btCollisionObject carry their record in the user pointer (the user index says which kind), and
// every leaf shape carries its ColliderRecord, so a contact or a query hit on a compound's child
// finds the collider it belongs to.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider;
class ConfigurableJoint;
class Rigidbody;
struct BodyRecord;

enum RecordKind : int { kBodyRecord = 1, kStandaloneRecord = 2 };

// Bullet hands each awake dynamic body its new placement through its motion state at the end of
// a step; counting those calls tells the world whether anything moved without a walk over every
// body. The world's own placements go through Place, which counts nothing.
class BodyMotion : public btDefaultMotionState {
 public:
  explicit BodyMotion(long long& moves) : moves_(moves) {}
  void setWorldTransform(const btTransform& placement) override {
    btDefaultMotionState::setWorldTransform(placement);
    ++moves_;
  }
  void Place(const btTransform& placement) { btDefaultMotionState::setWorldTransform(placement); }

 private:
  long long& moves_;
};

struct ColliderRecord {
  Collider* collider = nullptr;
  std::uint64_t serial = 0;
  int layer = 0;
  std::unique_ptr<btCollisionShape> shape;  // null while there is nothing to build
  glm::vec3 builtScale{1.0f};
  BodyRecord* body = nullptr;  // the body it moves with
  // A compound child of body (a solid collider of a body), or a standalone object (static
  // geometry, and every trigger, also one on a body: Bullet cannot make one child of a compound
  // pass through things).
  int childIndex = -1;
  btTransform childPlacement = btTransform::getIdentity();  // relative to the body's object
  std::unique_ptr<btCollisionObject> standalone;
  bool trigger = false;          // built as a trigger
  glm::mat4 placedMatrix{0.0f};  // object matrix when the standalone object was last placed
  // The object's Transform::WorldVersion when its matrix was last compared with placedMatrix,
  // when its scale was last compared with builtScale, and when childPlacement was worked out:
  // an unchanged version means an unchanged placement, and nothing to compare.
  std::uint64_t placedVersion = 0;
  std::uint64_t scaleVersion = 0;
  std::uint64_t childVersion = 0;
  bool dirty = true;
  bool reportedMissingShape = false;
  // Which of the contact tracker's listener lists is this collider's, in which of its updates.
  std::uint64_t listenersUpdate = 0;
  std::uint32_t listenersList = 0;
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  std::uint64_t serial = 0;
  int depth = 0;
  std::unique_ptr<BodyMotion> motion;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> solids;                 // the compound's children, in index order
  std::vector<ColliderRecord*> triggers;               // standalone triggers that follow the body
  btTransform principal = btTransform::getIdentity();  // centre-of-mass frame in the object frame
  glm::vec3 inertia{1.0f};
  std::uint32_t layerMask = 0;  // layers of the solids
  std::uint32_t touchMask = 0;  // layers that any solid touches
  // The object's matrix when the world last placed the body or read it back: anything else
  // means code moved the object.
  glm::mat4 syncedMatrix{0.0f};
  std::uint64_t syncedVersion = 0;  // the object's Transform::WorldVersion then
  glm::vec3 preStepVelocity{0.0f};
  bool inBullet = false;
  bool dynamic = false;  // in Bullet as a dynamic (not kinematic) body
  bool dirty = true;
  bool hasMoveTarget = false;
  bool movedThisStep = false;
  glm::vec3 targetPosition{0.0f};
  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct JointRecord {
  ConfigurableJoint* joint = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  BodyRecord* owner = nullptr;
  BodyRecord* connected = nullptr;  // null for a joint to the world
  bool wantsBuild = true;
  // The connected body left the world: wait for it rather than pin this body to the world.
  bool connectedLost = false;
  bool reportedNoBody = false;
};

}  // namespace engine
