#pragma once
// A thrown copy of an enemy's weapon: it flies straight at its speed in game time (so it slows
// with the time scale), spinning if asked, kills the player's body on contact and is gone, and
// breaks into shards on level geometry (layers 6 and 7). It passes through everything else.
// Its box collider becomes a trigger three units deep, sweeping the depth the player stands in.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/Rigidbody.h"

namespace flingblade {

class BrealWeapon;
class GameControl;

class EnemyWeapon : public engine::Component, public engine::CollisionListener {
 public:
  static constexpr int kThrownLayer = 8;
  static constexpr int kPlayerLayer = 3;
  static constexpr float kSweepDepth = 3.0f;
  static constexpr float kSpinPerSpeed = 500.0f;  // degrees a second per unit of speed

  engine::Handle<engine::Rigidbody> rb;
  glm::vec3 direction{0.0f};
  bool isCircle = false;
  float speed = 10.0f;
  engine::Handle<GameControl> gameControl;
  engine::Handle<BrealWeapon> breakWeapon;
  engine::Handle<engine::BoxCollider> collider;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Hit(engine::SceneObject& other);

  bool moving_ = false;
  glm::vec3 position_{0.0f};
  glm::vec3 euler_{0.0f};
};

}  // namespace flingblade
