#pragma once
// The one way an enemy, a projectile or a hazard ends the level: find the Player on the struck
// object or its nearest ancestor, mark it dead and tell the referee; the trace names the struck
// limb and what dealt the blow. Lose() ignores calls once the level is over, so repeated kills
// are harmless.

#include <string>

namespace engine {
class SceneObject;
}

namespace flingblade {

class GameControl;

class PlayerKill {
 public:
  enum class IfAlreadyDead { Stop, GoOn };

  // False when struck has no Player above it, or when it was already dead and the caller asked
  // to stop then. The referee is the scene's single one when none is given.
  // by says what dealt the blow, as the trace names it ("a thrown weapon", "the saw Saw_0").
  static bool Kill(engine::SceneObject& struck, const std::string& by, IfAlreadyDead ifDead,
                   GameControl* referee = nullptr);
};

}  // namespace flingblade
