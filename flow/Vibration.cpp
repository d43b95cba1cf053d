#include "flow/Vibration.h"

#include "flow/GlobalController.h"

namespace flingblade {

void Vibrate(engine::services::HapticPattern pattern) {
  if (!GlobalController::IsHapticOn) return;
  if (auto* haptics = engine::services::Haptics::Current()) haptics->Play(pattern);
}

}  // namespace flingblade
