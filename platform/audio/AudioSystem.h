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

// Adds the sound system: the null backend when headless, otherwise the mixer on the default
// device, falling back to the null backend (with a warning) when there is no device. Installing
// twice keeps the first system.
void InstallAudio(Engine& engine, bool headless);

}  // namespace engine
