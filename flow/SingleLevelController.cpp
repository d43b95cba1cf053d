#include "flow/SingleLevelController.h"

#include "flow/GameControl.h"

#include "platform/core/Log.h"

namespace flingblade {

void SingleLevelController::Start() {
  gameControl = engine::Handle<GameControl>(GameControl::Instance());
  if (gameControl) {
    gameControl->GetEnemies();
  } else {
    engine::Log::Warning("level '{}' has no level referee in the scene; nothing counts its enemies",
                         Owner().Name());
  }
}

}  // namespace flingblade
