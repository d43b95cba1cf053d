#pragma once
// The 3D physics system: one Bullet world, rebuilt at every scene load so that a level replays
// the same way however it was reached. Each fixed step of the engine:
//   1. placements: objects moved by code teleport their bodies and colliders; changed shapes,
//      layers and body settings are rebuilt; joints whose bodies exist are built;
//   2. one Bullet step of exactly the engine's fixed step (the world is locked meanwhile);
//   3. bodies move their objects (parents before children);
//   4. contact and trigger pairs are compared with the previous step's and the enter, stay and
//      exit callbacks are delivered in the order of the pairs' colliders.
//
// Settings (ProjectSettings.json): "collisionMatrix" (see LayerCollisionMatrix) and an optional
//   "physics": {"gravity": [0, -9.81, 0], "solverIterations": 10}
//
// Components join and leave the world themselves (OnEnable/OnDisable); nothing else of the game
// talks to this class except through Physics, the components and the debug draw.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/physics/LayerCollisionMatrix.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class ConfigurableJoint;
class Rigidbody;
struct BodyRecord;
struct ColliderRecord;
struct JointRecord;
class BulletWorld;
class ContactTracker;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the running engine, or nullptr when physics is not installed.
  static PhysicsWorld* Current();

  void OnFixedStep(float step) override;
  void OnSceneUnloading(Scene& scene) override;

  // Brings Bullet's placements in line with the scene (step 1 above).
  void SyncTransforms();
  // The same, unless it already ran in this frame since the last step (what queries call).
  void SyncTransformsOncePerStep();

  // True while Bullet steps: nothing may change the world then.
  bool Locked() const { return locked_; }
  long long StepCount() const { return stepCount_; }

  glm::vec3 Gravity() const { return gravity_; }
  void SetGravity(glm::vec3 gravity);
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  const LayerCollisionMatrix& Layers() const { return layers_; }

  btDiscreteDynamicsWorld& Bullet();

  // Component side (called from OnEnable/OnDisable and setters).
  void AddRigidbody(Rigidbody& rigidbody);
  void RemoveRigidbody(Rigidbody& rigidbody);
  void RigidbodyChanged(Rigidbody& rigidbody);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddJoint(ConfigurableJoint& joint);
  void RemoveJoint(ConfigurableJoint& joint);
  void RebuildJoint(ConfigurableJoint& joint);
  // Rebuilds a body whose colliders changed since; components call it before they use the body.
  void PrepareBody(BodyRecord& body);
  // A kinematic body's MovePosition/MoveRotation: its target is taken at the next step.
  void AddMoveTarget(BodyRecord& body);

  // Number of bodies, colliders and joints in the world (for tests and the debug overlay).
  int BodyCount() const { return static_cast<int>(bodies_.size()); }
  int ColliderCount() const { return static_cast<int>(colliders_.size()); }
  int JointCount() const { return static_cast<int>(joints_.size()); }

 private:
  void LoadSettings();
  void ConfigureBullet();
  void Rebuild();
  std::uint64_t NextSerial() { return ++serial_; }

  // Records.
  BodyRecord* FindBodyFor(const Collider& collider) const;
  void AttachCollider(ColliderRecord& record);
  void DetachCollider(ColliderRecord& record);
  void DestroyJointConstraint(JointRecord& record);
  void DropJointsOf(BodyRecord& body);

  // Bullet side of bodies.
  void RebuildBody(BodyRecord& body);

  void AddBodyToBullet(BodyRecord& body);
  void RemoveBodyFromBullet(BodyRecord& body);
  // bounds: also update the object's bounds in the broad phase.
  void PlaceStandalone(ColliderRecord& record, bool force, bool bounds = true);
  bool BuildJoint(JointRecord& joint);
  // Files a new body among the others, which stay parents before children and, at one depth, in
  // the order they joined.
  void InsertBody(std::unique_ptr<BodyRecord> record);

  // Step.
  // SyncTransforms; stepFollows: Bullet's step runs next and bounds every awake object itself.
  void Sync(bool stepFollows);
  void ApplyKinematicTargets();
  void WriteBackTransforms();

  std::unique_ptr<BulletWorld> bullet_;
  std::unique_ptr<ContactTracker> contacts_;
  LayerCollisionMatrix layers_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  int solverIterations_ = 10;
  bool queriesHitTriggers_ = true;
  bool locked_ = false;
  // Something joined or stepped the Bullet world since it was made.
  bool bulletUsed_ = false;
  long long stepCount_ = 0;
  std::uint64_t serial_ = 0;
  long long syncedFrame_ = -1;
  long long syncedStep_ = -1;
  bool jointsWaiting_ = false;               // some joint wants building (at the next placements)
  std::vector<BodyRecord*> written_;         // the bodies a step moved, kept for its room
  std::vector<BodyRecord*> moveTargets_;     // kinematic bodies with a target for the next step
  std::vector<BodyRecord*> kinematicMoved_;  // those the last step moved to their target
  long long bulletMoves_ = 0;                // awake bodies Bullet placed since the last write-back

  std::vector<std::unique_ptr<BodyRecord>> bodies_;  // parents before children
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<JointRecord>> joints_;

  friend class ContactTracker;
  friend class Physics;
  friend class Rigidbody;
};

}  // namespace engine
