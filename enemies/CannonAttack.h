#pragma once
// A cannon's attack: while the player is in sight it turns its owner to face them, swings its
// barrel towards them along the shorter arc (smoothTime of the remaining turn each frame) and,
// once a release is requested (AttackRange, from a clip event, or the release relay), fires a
// copy of its ball from the muzzle along the line to where the player was last seen.
//
// The barrel's aim is an unsigned angle against the side the cannon faced at start (i, from its
// grandparent's turn about the vertical axis), so a barrel is built to turn in the picture's
// plane with its muzzle along its own -x: the cannon prefab does so. A boss's cannon (isBoss)
// does not turn its barrel but still fires along the line to the player.

#include <glm/glm.hpp>

#include "enemies/EnemyDetection.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

class CannonBullet;

class CannonAttack : public EnemyDetection {
 public:
  static constexpr float kFacingRight = 90.0f;
  static constexpr float kSpinTorque = 50.0f;

  engine::Handle<engine::SceneObject> cannon;
  engine::Handle<engine::SceneObject> posShot;
  // The share of the remaining turn made per frame, used clamped to 0..1.
  float smoothTime = 0.0f;
  float force = 0.0f;
  engine::Handle<CannonBullet> bomb;
  bool isBoss = false;
  bool isCircle = false;
  // The side the cannon faced at start: +1 right, -1 left, 0 without a grandparent.
  int i = 0;
  // From the barrel to where the player was last seen.
  glm::vec2 ve{0.0f};
  bool isReady = false;

  void Start() override;
  void Attack() override;
  void AttackRange();

  // The barrel's next z angle: from current towards target along the shorter arc, by the share
  // smoothTime (clamped to 0..1) of the way.
  static float TurnTowards(float current, float target, float smoothTime);
  // The unsigned angle in degrees between a and b; 0 when either is too short to have one.
  static float UnsignedAngle(glm::vec2 a, glm::vec2 b);

 private:
  void Aim();
  void Fire();
};

}  // namespace flingblade
