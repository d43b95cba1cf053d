#pragma once
// The sound backend of headless runs: nothing is heard, but every voice keeps time on the clock it
// is given (the engine's real clock), so a source reads as playing for exactly as long as its clip
// would sound, and a run with the same inputs repeats.

#include <functional>
#include <map>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceTimeline.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(std::function<double()> clock);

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
  VoiceTimeline* Find(VoiceId voice);
  void ForgetEnded();

  std::function<double()> clock_;
  std::map<VoiceId, VoiceTimeline> voices_;
  VoiceId nextId_ = 1;
  bool held_ = false;
};

}  // namespace engine
