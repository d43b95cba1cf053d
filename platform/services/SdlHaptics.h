#pragma once
// The desktop haptics backend: a pattern rumbles the first game controller that can, through SDL;
// with none (and always in headless runs) it is logged. Every pattern is traced as "haptic".

#include "platform/services/Haptics.h"

struct _SDL_GameController;

namespace engine::services {

class SdlHaptics : public Haptics {
 public:
  explicit SdlHaptics(bool headless) : headless_(headless) {}
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Initialize() override;
  void Play(HapticPattern pattern) override;

 private:
  // Opens the first controller with rumble; a controller plugged in later is found on the next
  // pattern.
  _SDL_GameController* Controller();

  bool headless_;
  bool sdlStarted_ = false;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine::services
