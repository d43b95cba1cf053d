#pragma once
// Plays one clip at a time on the sound backend. Play always starts the clip from its beginning,
// cutting off what the source was playing. Volume, mute and loop reach a playing sound at once;
// pitch (a change of playback rate, so also of length) reaches it at the next Play.
//
// Every Play writes a "sound" line to the run trace, even when no backend is installed.

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // Changing the clip does not stop the current sound; the next Play uses the new clip.
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Sounding now: false once the clip has ended, after Stop, and while paused.
  bool IsPlaying() const;
  // Seconds into the clip (within the current pass of a loop).
  double PlaybackTime() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend void RegisterAudioTypes();
  AudioBackend* Backend() const;
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  VoiceId voice_ = 0;
};

}  // namespace engine
