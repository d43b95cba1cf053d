#include "player/TimedDestroy.h"

#include "platform/core/CreateFindDestroy.h"

namespace flingblade {

engine::Sequence TimedDestroy::DestroyAfter(engine::SceneObject* object, float seconds) {
  co_await engine::WaitSeconds{seconds};
  // The sequence dies with the object, so the pointer is live whenever this line runs.
  engine::Destroy(object);
}

void TimedDestroy::Start() {
  StartSequence(DestroyAfter(&Owner(), lifetime));
}

}  // namespace flingblade
