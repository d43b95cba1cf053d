#pragma once
// The desktop haptics backend: a pattern rumbles the first game controller that can, through SDL;
// with none (and always in headless runs) it is logged. Every pattern is traced as "haptic".
// SDL reads the controllers only when a pattern plays and while its rumble lasts, not at every
// poll of the window's events: the game takes no input from them.

#include <cstdint>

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

  // Once a frame: SDL ends a rumble whose time is up (and sends again one that a controller
  // would drop) only when it reads the controllers.
  void Frame();
  // The app went to the background: a rumble stops now rather than when frames come again.
  void StopRumble();

 private:
  // Opens the first controller with rumble; a controller plugged in later is found on the next
  // pattern.
  _SDL_GameController* Controller();

  bool headless_;
  bool sdlStarted_ = false;
  _SDL_GameController* controller_ = nullptr;
  bool rumbling_ = false;
  std::uint32_t rumbleEnds_ = 0;  // SDL's milliseconds
};

}  // namespace engine::services
