#pragma once
// The player's sound switch as the sound controllers read it. Nothing in audio/ writes it: it is
// part of the game's process-wide state (flow/GameState, its IsSoundOn), which hands it down here
// when the saved settings load and when the player flips it.

namespace flingblade {

struct SoundSettings {
  static inline bool soundOn = false;
};

}  // namespace flingblade
