#pragma once
// The sound system of the engine: owns the backend that audio sources play on and pauses every
// sound while the app is in the background (phones keep the music going otherwise).

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

  AudioBackend& Backend() { return *backend_; }
  void OnApplicationPause(bool paused) override { backend_->PauseAll(paused); }

 private:
  std::unique_ptr<AudioBackend> backend_;
};

// Adds the sound system: the null backend when headless; otherwise one that holds the sounds
// started until OpenAudioDevice, so looking for a device does not delay the first frame.
// Installing twice keeps the first system.
void InstallAudio(Engine& engine, bool headless);

// Opens the default device for a windowed sound system (the mixer, or the null backend with a
// warning when there is no device) and starts the sounds that waited for it. Does nothing
// headless or once open.
void OpenAudioDevice(Engine& engine);

}  // namespace engine
