#pragma once

namespace engine {

// Registers AudioSource for templates and the loader of WAV clips ("sounds/x" reads
// assets/sounds/x.wav). Registering twice is harmless.
void RegisterAudioTypes();

}  // namespace engine
