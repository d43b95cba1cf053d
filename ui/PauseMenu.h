#pragma once
// The pause panel of a level in play. Pausing stops the game's clock (time scale 0) and holds it
// there against anything that sets it meanwhile, such as a slow motion ending in real time;
// Resume gives back the time scale and fixed step the game had, or last asked for. Restart plays
// the level again from its start, Home goes back to the home screen; both through the stage flow.
// The panel shows at once: a fade in game time would never run on a stopped clock.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/CanvasGroup.h"

namespace flingblade {

class PauseMenu : public engine::Component, public engine::SingleInstance<PauseMenu> {
 public:
  engine::Handle<engine::ui::CanvasGroup> group;

  // True while the game scene's pause panel holds the game stopped.
  static bool IsIdle();

  bool IsPaused() const { return paused_; }
  // Play is running and the player can stop it: the level has begun and is not over, no screen
  // change is under way and no touch is held (its release would fling the blade under the panel).
  bool CanPause() const;

  void Pause();
  void Resume();
  void RestartLevel();
  void GoHome();

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  // Back to the clock the game had; the level's reload then starts from a running game.
  void Unpause();

  bool paused_ = false;
  float timeScale_ = 1.0f;
  float fixedStep_ = 0.015f;
};

}  // namespace flingblade
