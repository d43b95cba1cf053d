#pragma once
// Sound through SDL2_mixer (loaded when the backend opens, see MixerLibrary.h): each voice is one
// mixer channel playing a chunk converted from its clip to the device format. Pitch is applied by
// resampling the clip when it starts, so a change of pitch reaches a voice at its next start.
// Converted chunks are kept per clip and pitch while the clip lives.
//
// The mixer runs on SDL's audio thread; everything here runs on the main thread and only uses the
// mixer's own locked calls. A chunk is freed only once no channel plays it.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL_mixer.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/audio/VoiceTimeline.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  // Opens the default audio device; Opened() says whether that worked (the reason is logged).
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  bool Opened() const { return opened_; }
  int ChannelCount() const { return static_cast<int>(owners_.size()); }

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
  struct ConvertedChunk;
  struct Voice {
    int channel = -1;
    std::shared_ptr<ConvertedChunk> chunk;
    VoiceTimeline timeline;
  };

  std::shared_ptr<ConvertedChunk> ChunkFor(const std::shared_ptr<const AudioClip>& clip,
                                           float pitch);
  int FreeChannel();
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  // True while the voice still owns its channel and the channel has not run out.
  bool Sounding(const Voice& voice) const;
  void ScheduleEnd(Voice& voice);
  static double Now();

  const MixerLibrary* mixer_ = nullptr;
  bool opened_ = false;
  bool audioUp_ = false;  // SDL's audio subsystem is initialised (even if no device opened)
  int deviceRate_ = 44100;
  bool held_ = false;
  std::vector<VoiceId> owners_;  // the voice that last started on each channel
  std::map<VoiceId, Voice> voices_;
  std::map<std::pair<const AudioClip*, int>, std::shared_ptr<ConvertedChunk>> chunks_;
  VoiceId nextId_ = 1;
};

}  // namespace engine
