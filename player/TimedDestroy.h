#pragma once
// Removes its object a set number of game seconds after it starts: the vanish, appear and hit
// effects are copies nobody else removes.

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace engine {
class SceneObject;
}

namespace flingblade {

class TimedDestroy : public engine::Component {
 public:
  float lifetime = 1.0f;

  void Start() override;

  // Destroys object after seconds of game time; run it as a sequence of a component on object,
  // so that it dies with it.
  static engine::Sequence DestroyAfter(engine::SceneObject* object, float seconds);
};

}  // namespace flingblade
