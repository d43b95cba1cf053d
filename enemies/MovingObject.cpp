/*
 * Pushes a 2D body along a line by advancing a stored goal, which Start sets to pos1, and asking
 * the body to move there.
 */
#include "enemies/MovingObject.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace flingblade {

void MovingObject::Start() {
  GetTransform().SetPosition({pos1.x, pos1.y, 0.0f});
  goal_ = pos1;
  const glm::vec2 line = pos1 - pos2;
  const float length = glm::length(line);
  // Avoids dividing by zero; direction then stays zero and the goal never moves. With pos1 (3, 0)
  // and pos2 (1, 0) it is (1, 0).
  if (length > 0.0f) {
    direction = line / length;
  } else {
    engine::Log::Warning("MovingObject '{}' has the same pos1 and pos2; it stays put",
                         Owner().Name());
  }
  rb = Owner().GetComponent<engine::Rigidbody2D>();
  if (!rb) engine::Log::Error("MovingObject '{}' has no Rigidbody2D to move", Owner().Name());
}

void MovingObject::Update() {
  if (!isMove || !rb) return;
  goal_ += force * engine::Time::DeltaTime() * direction;
  rb->MovePosition(goal_);
}

}  // namespace flingblade
