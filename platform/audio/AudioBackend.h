#pragma once
// Where audio sources send their sounds: the SDL2_mixer channels of a real run, or the null
// backend of a headless run, which plays nothing but keeps time like the real one.
//
// A voice is one playback of a clip. Its id stays valid after the voice has ended (it then reads
// as not playing), so a source never needs to know when its sound ran out.

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;

struct VoiceSettings {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate: 2 is an octave up and half as long
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // 0 when the sound cannot be played (the reason is in the log).
  virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip,
                        const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // A paused voice keeps its place and reads as not playing until it is resumed.
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  // Playing and not paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds of the clip played so far (within the current loop for a looping voice).
  virtual double Position(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Turning the loop off lets the current pass play to its end.
  virtual void SetLoop(VoiceId voice, bool loop) = 0;

  // The whole app went to the background or came back; voices paused one by one stay paused.
  virtual void PauseAll(bool paused) = 0;
};

}  // namespace engine
