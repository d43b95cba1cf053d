#include "platform/audio/AudioSystem.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

void InstallAudio(Engine& engine, bool headless) {
  if (engine.FindSystem<AudioSystem>()) return;
  std::unique_ptr<AudioBackend> backend;
  if (!headless) {
    auto mixer = std::make_unique<MixerAudioBackend>();
    if (mixer->Opened()) backend = std::move(mixer);
  }
  // Headless runs keep sound on the engine's real clock, which is virtual there, so a run repeats.
  if (!backend) backend = std::make_unique<NullAudioBackend>([] { return Time::RealTime(); });
  engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
}

}  // namespace engine
