#pragma once

namespace flingblade {

// Registers the sound root's SoundController and the game scene's SoundManager for templates,
// with the engine's AudioSource they refer to. Registering twice is harmless.
void RegisterGameAudioTypes();

}  // namespace flingblade
