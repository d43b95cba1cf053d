#pragma once
// A 2D body pushed along a fixed line: placed at pos1 when it starts, then, while isMove is set,
// moved every frame by force units per second along the line from pos2 through pos1, away from
// pos2; it never turns back. Its body lives in the 2D physics world, so what it pushes is 2D too.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody2D.h"

namespace flingblade {

class MovingObject : public engine::Component {
 public:
  glm::vec2 pos1{0.0f};
  glm::vec2 pos2{0.0f};
  bool isMove = false;
  // The speed, in units per second.
  float force = 0.0f;
  glm::vec2 direction{0.0f};
  engine::Handle<engine::Rigidbody2D> rb;

  void Start() override;
  void Update() override;

 private:
  // Where the last move asked the body to be. The physics steps less often than frames come in
  // slow motion, so a move from the body's own position would lose the frames between steps.
  glm::vec2 goal_{0.0f};
};

}  // namespace flingblade
