#pragma once
// Haptics as the game plays them: only while vibration is switched on in the settings
// (GameState::IsHapticOn), and only where the device has a haptics backend.

#include "platform/services/Haptics.h"

namespace flingblade {

void Vibrate(engine::services::HapticPattern pattern);

}  // namespace flingblade
