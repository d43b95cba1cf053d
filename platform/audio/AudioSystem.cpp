/*
 * Chooses what the engine's sounds play on, in two steps: InstallAudio registers the sound system
 * with its backend, and OpenAudioDevice later gives a windowed run its device. The second step
 * looks the system up in the engine and recognises the backend by its type, so it does nothing
 * unless the first has run.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/LateOpeningAudioBackend.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

// Headless runs keep sound on the engine's real clock, which is virtual there, so a run repeats.
std::unique_ptr<AudioBackend> SilentBackend() {
  return std::make_unique<NullAudioBackend>([] { return Time::RealTime(); });
}

}  // namespace

void InstallAudio(Engine& engine, bool headless) {
  if (engine.FindSystem<AudioSystem>()) return;
  std::unique_ptr<AudioBackend> backend;
  if (headless) {
    backend = SilentBackend();
  } else {
    backend = std::make_unique<LateOpeningAudioBackend>();
  }
  engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
}

void OpenAudioDevice(Engine& engine) {
  AudioSystem* system = engine.FindSystem<AudioSystem>();
  // Headless, the backend is the NullAudioBackend itself, so the cast gives null and no device is
  // looked for.
  auto* late = system ? dynamic_cast<LateOpeningAudioBackend*>(&system->Backend()) : nullptr;
  if (!late || late->IsOpen()) return;
  auto mixer = std::make_unique<MixerAudioBackend>();
  if (mixer->Opened()) {
    late->Open(std::move(mixer));
  } else {
    late->Open(SilentBackend());
  }
}

}  // namespace engine
