#include "flow/DontDestroyController.h"

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"

namespace flingblade {

void DontDestroyController::Awake() {
  engine::Engine::Current().Scenes().DontDestroyOnLoad(Owner());
  if (instance_) {
    engine::Destroy(&Owner());
    return;
  }
  instance_ = engine::Handle<DontDestroyController>(this);
}

}  // namespace flingblade
