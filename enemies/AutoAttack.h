#pragma once
// A fixed thrower without sensing: each release (AttackRange from a clip event, or isReady set by
// DetecRangeAttack) throws a copy of its weapon at the fixed point direc on its next frame.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

class AutoAttack : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> weapon;
  bool isReady = false;
  glm::vec2 direc{0.0f};
  // -1 when direc lies below this object, fixed when it starts.
  int z = 1;
  bool isRotate = false;

  void Start() override;
  void Update() override;
  void AttackRange();
};

}  // namespace flingblade
