#include "flow/DontDestroyController.h"

#include "platform/core/Engine.h"
#include "platform/core/Objects.h"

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
