#pragma once
// The app-wide sound service: one live instance on the persistent root, owning nine pooled effect
// channels, five exclusive channels (for clips that must not be doubled) and the music channel.
// Every effect obeys SoundSettings::soundOn; music started with sound off starts silent.
//
// The channels are audio sources on objects of the sound root's template; a channel the template
// leaves unset is skipped (and named in the log once, when the controller starts).

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"

namespace flingblade {

class SoundController : public engine::Component, public engine::SingleInstance<SoundController> {
 public:
  using Source = engine::Handle<engine::AudioSource>;
  using Clip = std::shared_ptr<engine::AudioClip>;

  Source efxSource1, efxSource2, efxSource3, efxSource4, efxSource5, efxSource6, efxSource7,
      efxSource8, efxSource9;
  Source ExclusiveSource, ExclusiveSource1, ExclusiveSource2, ExclusiveSource3, ExclusiveSource4;
  Source musicSource;
  // Kept for the template's pitch variation; no operation reads them.
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;
  // The music clip that was playing when the music was last stopped.
  Clip StoppedMusic;
  // The button press sound of buttons that have none of their own.
  Clip SfxButton;

  void Awake() override;
  void Start() override;

  // The source now playing the clip, or nullptr (sound off, no clip, no channel to take).
  engine::AudioSource* PlaySingle(const Clip& clip, float pitch = 1.0f, bool loop = false,
                                  float volume = 1.0f);
  engine::AudioSource* PlaySingleExclusive(const Clip& clip, float pitch = 1.0f, bool loop = false,
                                           float volume = 1.0f);
  // Lets a looping effect play to the end of its current pass.
  void StopLoopSound(const Clip& clip);

  void PlayMusic(const Clip& clip, bool loop);
  void StopMusic();
  void ReplayMusic();
  void Mute();
  void Unmute();
  // A negative from fades from the current volume. A fade to exactly 0 stops the music at its end;
  // revertOrigin then puts back the volume the fade started from. A new fade replaces a running
  // one, whose end (and so its stop) never comes.
  void FadeMusic(float to, float duration, bool revertOrigin, float from);

  // The nine effect channels only.
  void StopAllSounds();
  void PauseSounds();
  void UnpauseSounds();

  // Effect channels 1 to 9, then the exclusive chain, in the order they are tried.
  std::vector<Source> EffectChannels() const;
  std::vector<Source> ExclusiveChannels() const;

 private:
  static engine::AudioSource* StartOn(engine::AudioSource& source, const Clip& clip, float pitch,
                                      bool loop, float volume);

  int fadeTweenId_ = -1;
};

}  // namespace flingblade
