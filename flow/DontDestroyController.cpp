/*
 * Marks its owner to outlive scene loads, then destroys that owner if an instance is already
 * registered.
 */
#include "flow/DontDestroyController.h"

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"

namespace flingblade {

void DontDestroyController::Awake() {
  engine::Engine::Current().Scenes().DontDestroyOnLoad(Owner());
  if (HasInstance()) {
    engine::Destroy(&Owner());
    return;
  }
  SetInstance(this);
}

}  // namespace flingblade
