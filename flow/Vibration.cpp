/*
 * Reads the haptic setting on every call, so a change applies from the next one.
 */
#include "flow/Vibration.h"

#include "flow/GameState.h"

namespace flingblade {

void Vibrate(engine::services::HapticPattern pattern) {
  if (!GameState::Get().IsHapticOn) return;
  if (auto* haptics = engine::services::Haptics::Current()) haptics->Play(pattern);
}

}  // namespace flingblade
