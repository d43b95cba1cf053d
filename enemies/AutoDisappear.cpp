/*
 * Starts a delayed shrinking tween and a separate removal timer together; neither waits for the
 * other, and delay sets only the removal.
 */
#include "enemies/AutoDisappear.h"

#include "platform/core/Engine.h"
#include "platform/core/TweenManager.h"
#include "player/TimedDestroy.h"

namespace flingblade {

void AutoDisappear::Start() {
  engine::Engine::Current()
      .Tweens()
      .Scale(Owner(), glm::vec3(0.0f), kShrinkDuration)
      .SetDelay(kShrinkDelay);
  StartSequence(TimedDestroy::DestroyAfter(&Owner(), delay));
}

}  // namespace flingblade
