#pragma once
// The 2D physics system on Box2D, for the few flat props of the game (the result screen's
// needle, pushed movers, sprite bodies). Built afresh at every scene load like the 3D world;
// each fixed step: placements from the scene, one Box2D step of the engine's fixed step (locked
// meanwhile), bodies move their objects, then the contact beginnings found during the step are
// delivered in the order of their colliders.
//
// Settings: the 2D pairs follow "collisionMatrix2D" of the project settings when it exists, else
// "collisionMatrix"; "physics2D": {"gravity": [0, -9.81]} is optional.

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/physics/LayerCollisionMatrix.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
struct Body2DRecord;
struct Collider2DRecord;

class PhysicsWorld2D : public EngineSystem {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;

  static PhysicsWorld2D* Current();

  void OnFixedStep(float step) override;
  void OnSceneUnloading(Scene& scene) override;
  void SyncTransforms();

  bool Locked() const { return locked_; }
  glm::vec2 Gravity() const { return gravity_; }
  void SetGravity(glm::vec2 gravity);
  b2World& Box2D() { return *world_; }

  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
  bool IsIgnored(const Collider2D& a, const Collider2D& b) const;

  // Component side.
  void AddRigidbody(Rigidbody2D& rigidbody);
  void RemoveRigidbody(Rigidbody2D& rigidbody);
  void RigidbodyChanged(Rigidbody2D& rigidbody);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void ColliderChanged(Collider2D& collider);

  int BodyCount() const { return static_cast<int>(bodies_.size()); }
  int ColliderCount() const { return static_cast<int>(colliders_.size()); }

 private:
  class Callbacks;
  struct Begin;

  void LoadSettings();
  void CreateWorld();
  void Rebuild();
  Body2DRecord* FindBodyFor(const Collider2D& collider) const;
  void AttachCollider(Collider2DRecord& record);
  void DetachCollider(Collider2DRecord& record);
  void ApplyBodySettings(Body2DRecord& body);
  void ApplyMass(Body2DRecord& body);
  void Deliver(const Begin& begin, bool toA);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Callbacks> callbacks_;
  LayerCollisionMatrix layers_;
  glm::vec2 gravity_{0.0f, -9.81f};
  bool locked_ = false;
  std::uint64_t serial_ = 0;
  std::set<std::pair<std::uint64_t, std::uint64_t>> ignored_;
  std::vector<std::unique_ptr<Body2DRecord>> bodies_;  // parents before children
  std::vector<std::unique_ptr<Collider2DRecord>> colliders_;
  std::vector<Begin> begins_;
  std::vector<Body2DRecord*> written_;  // scratch of each step, kept for its storage

  friend class Rigidbody2D;
};

}  // namespace engine
