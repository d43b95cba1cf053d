#include "platform/services/SdlHaptics.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine::services {

namespace {

struct Rumble {
  Uint16 low;   // the heavy motor
  Uint16 high;  // the light motor
  Uint32 milliseconds;
};

// One pulse each, told apart by weight and length: a crisp tick for a win, a dull longer shake
// for a loss, an even buzz for a warning, everything at full for an explosion.
Rumble RumbleOf(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Success:
      return {0x2000, 0xA000, 60};
    case HapticPattern::Failure:
      return {0xB000, 0x3000, 220};
    case HapticPattern::Warning:
      return {0x7000, 0x7000, 140};
    case HapticPattern::HeavyImpact:
      return {0xFFFF, 0xFFFF, 250};
  }
  return {0x7000, 0x7000, 140};
}

}  // namespace

const char* HapticPatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Success:
      return "Success";
    case HapticPattern::Failure:
      return "Failure";
    case HapticPattern::Warning:
      return "Warning";
    case HapticPattern::HeavyImpact:
      return "HeavyImpact";
  }
  return "Warning";
}

SdlHaptics::~SdlHaptics() {
  // The window may have shut SDL down first, closing our controller with it.
  if (!sdlStarted_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  if (controller_) SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Initialize() {
  if (headless_ || sdlStarted_) return;
  // Else every SDL_PollEvent reads every controller (two device monitors and each driver's
  // state), in every frame of the window.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning("Haptics: no game controller support ({}); patterns are only logged",
                 SDL_GetError());
    return;
  }
  sdlStarted_ = true;
}

_SDL_GameController* SdlHaptics::Controller() {
  if (!sdlStarted_) return nullptr;
  SDL_GameControllerUpdate();  // controllers plugged in or pulled out since the last look
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
  if (controller_) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* candidate = SDL_GameControllerOpen(i);
    if (!candidate) continue;
    if (SDL_GameControllerHasRumble(candidate)) {
      controller_ = candidate;
      break;
    }
    SDL_GameControllerClose(candidate);
  }
  return controller_;
}

void SdlHaptics::Play(HapticPattern pattern) {
  const char* name = HapticPatternName(pattern);
  Trace::Write("haptic", {{"pattern", name}});
  SDL_GameController* controller = Controller();
  if (!controller) {
    Log::Info("Haptics: {} (no rumble device)", name);
    return;
  }
  const Rumble rumble = RumbleOf(pattern);
  if (SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds) != 0) {
    Log::Warning("Haptics: the controller refused to rumble for {} ({})", name, SDL_GetError());
    return;
  }
  rumbling_ = true;
  rumbleEnds_ = SDL_GetTicks() + rumble.milliseconds;  // SDL's own end is no later than this
}

void SdlHaptics::Frame() {
  if (!rumbling_) return;
  // Read before the update, so the update that ends our watch has seen the end too.
  const bool over = SDL_TICKS_PASSED(SDL_GetTicks(), rumbleEnds_);
  SDL_GameControllerUpdate();
  if (over) rumbling_ = false;
}

void SdlHaptics::StopRumble() {
  if (!rumbling_) return;
  rumbling_ = false;
  if (controller_ && SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerRumble(controller_, 0, 0, 0);
  }
}

}  // namespace engine::services
