#pragma once
// A spinning saw blade that shuttles between two marker objects and kills the player's body on
// contact. It rests waitTime game seconds at each end, travels at speed units per second, and
// turns angularV degrees about its own z axis every frame: the spin is per frame, so it ignores
// both the frame time and the time scale, while the travel and the rests slow down with the
// game's slow motion.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/Rigidbody.h"

namespace flingblade {

class GameControl;

class Saw : public engine::Component, public engine::CollisionListener {
 public:
  static constexpr float kArrivedDistance = 0.1f;

  engine::Handle<engine::Rigidbody> rb;
  bool isOneSide = false;
  float waitTime = 0.0f;
  float speed = 1.0f;
  float angularV = 0.0f;
  engine::Handle<engine::SceneObject> pos1;
  engine::Handle<engine::SceneObject> pos2;
  float currentTimeStay = 0.0f;
  engine::Handle<GameControl> gameControl;
  // The end travelled to next: true for pos2, false for pos1.
  bool whichPos = true;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void MovePos();
};

}  // namespace flingblade
