#pragma once
// Making the flying copy of a held weapon, shared by the throwers: the copy is placed where the
// held weapon is, unparented, turned about the view axis so that its local y points along the
// throw, its rotation frozen, and given an EnemyWeapon flying the given way.

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace flingblade {

class EnemyWeapon;

struct ThrowAim {
  float direc = 0.0f;  // unsigned degrees between the throw and +x
  int z = 1;           // -1 when the target lies below the thrower
};

class ThrownCopy {
 public:
  // The angle and sign of a throw from `from` at `target` (their x and y).
  static ThrowAim Aim(glm::vec3 from, glm::vec3 target);

  // The copy, or nullptr (with the reason in the log) when the held weapon cannot be copied.
  // isRotate flips it half a turn in the view plane; scale is its uniform scale.
  static EnemyWeapon* Throw(const engine::SceneObject& held, ThrowAim aim, bool isRotate,
                            float scale, glm::vec3 direction);
};

}  // namespace flingblade
