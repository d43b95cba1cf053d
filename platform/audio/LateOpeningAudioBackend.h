#pragma once
// Sound for a window whose audio device opens after the first frame is on screen: looking for a
// device can take a tenth of a second (a sound server tried and given up on, every card probed),
// which the player would otherwise wait through before seeing anything. Until Open, voices are
// held here and read as playing from their start; Open starts them on the device, paused or held
// as they were told, so the first frame's sounds begin one frame late and nothing else changes.
// Voice ids handed out before Open stay valid after it.

#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace engine {

class LateOpeningAudioBackend : public AudioBackend {
 public:
  // Hands every waiting voice to the device, which is then used for everything. Called once.
  void Open(std::unique_ptr<AudioBackend> device);
  bool IsOpen() const { return device_ != nullptr; }

  VoiceId Start(const std::shared_ptr<const AudioClip>& clip,
                const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void PauseAll(bool paused) override;

 private:
  struct WaitingVoice {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    bool paused = false;
  };

  // The device's id for a voice: ids given before Open are translated, later ones are its own.
  VoiceId DeviceId(VoiceId voice) const;
  WaitingVoice* Waiting(VoiceId voice);

  std::unique_ptr<AudioBackend> device_;
  std::map<VoiceId, WaitingVoice> waiting_;  // in the order they started
  std::map<VoiceId, VoiceId> startedOnOpen_;
  VoiceId nextWaitingId_ = 1;
  bool held_ = false;
};

}  // namespace engine
