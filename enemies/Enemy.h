#pragma once
// The foot soldier: a body that may patrol between two ends (offsets from where it starts) at a
// constant speed, standing still while its sensing sees the player and heading on to the same end
// once the player has gone. Its patrol stops for good at the first frame after its death, so the
// limp body is never dragged along.

#include <glm/glm.hpp>

#include "enemies/CharacterRagdoll.h"

namespace flingblade {

class EnemyDetection;

class Enemy : public CharacterRagdoll {
 public:
  static constexpr float kTurnAtStart = -90.0f;
  static constexpr float kTurnAtEnd = 90.0f;

  bool isMove = false;
  engine::Handle<EnemyDetection> detection;
  glm::vec3 posStart{0.0f};
  glm::vec3 posEnd{0.0f};
  float speed = 1.0f;
  // The next end: posStart while set, posEnd otherwise.
  bool isReach = true;

  void Start() override;
  void Update() override;

 private:
  void MovePos();
};

}  // namespace flingblade
