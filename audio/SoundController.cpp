#include "audio/SoundController.h"

#include <string>

#include "audio/SoundSettings.h"
#include "audio/SourceCheck.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/TweenManager.h"

namespace flingblade {

void SoundController::Awake() {
  if (IsDuplicate(this)) {
    // A scene loaded again brought its own copy: the running one keeps every playing sound.
    engine::Destroy(&Owner());
    return;
  }
  // The duplicate above is not marked: that would carry its scene's root, and whatever else hangs
  // under it, into the persistent scene. Only a root survives a load, so the root is marked
  // (which also spares the log the engine's not-a-root warning when this sits under the
  // persistent root).
  SetInstance(this);
  engine::Engine::Current().Scenes().DontDestroyOnLoad(GetTransform().Root().Owner());
}

void SoundController::Start() {
  SourceCheck check;
  const std::vector<Source> effects = EffectChannels();
  for (size_t i = 0; i < effects.size(); ++i) {
    check.Expect(effects[i], "efxSource" + std::to_string(i + 1));
  }
  const std::vector<Source> exclusive = ExclusiveChannels();
  for (size_t i = 0; i < exclusive.size(); ++i) {
    check.Expect(exclusive[i], i == 0 ? "ExclusiveSource" : "ExclusiveSource" + std::to_string(i));
  }
  check.Expect(musicSource, "musicSource");
  check.Report("SoundController", Owner(), "its template");
}

std::vector<SoundController::Source> SoundController::EffectChannels() const {
  return {efxSource1, efxSource2, efxSource3, efxSource4, efxSource5,
          efxSource6, efxSource7, efxSource8, efxSource9};
}

std::vector<SoundController::Source> SoundController::ExclusiveChannels() const {
  return {ExclusiveSource, ExclusiveSource1, ExclusiveSource2, ExclusiveSource3, ExclusiveSource4};
}

engine::AudioSource* SoundController::StartOn(engine::AudioSource& source, const Clip& clip,
                                              float pitch, bool loop, float volume) {
  source.SetClip(clip);
  source.SetVolume(volume);
  source.SetPitch(pitch);
  source.SetLoop(loop);
  source.Play();
  return &source;
}

engine::AudioSource* SoundController::PlaySingle(const Clip& clip, float pitch, bool loop,
                                                 float volume) {
  if (!SoundSettings::soundOn || !clip) return nullptr;
  const std::vector<Source> channels = EffectChannels();
  // The last channel is the overflow: when the first eight are busy it is taken even while it
  // plays, cutting its sound off.
  for (size_t i = 0; i + 1 < channels.size(); ++i) {
    if (channels[i] && !channels[i]->IsPlaying())
      return StartOn(*channels[i], clip, pitch, loop, volume);
  }
  if (!channels.back()) return nullptr;
  return StartOn(*channels.back(), clip, pitch, loop, volume);
}

engine::AudioSource* SoundController::PlaySingleExclusive(const Clip& clip, float pitch, bool loop,
                                                          float volume) {
  if (!SoundSettings::soundOn || !clip) return nullptr;
  const std::vector<Source> chain = ExclusiveChannels();
  for (size_t i = 0; i < chain.size(); ++i) {
    engine::AudioSource* source = chain[i].Get();
    if (!source) continue;
    // A channel still holding the clip refuses a second loop of it even after it has stopped:
    // a looping sound asked for every frame must not pile up.
    if (loop && source->Clip() == clip) return nullptr;
    const bool last = i + 1 == chain.size();
    if (source->IsPlaying() && !last) continue;
    return StartOn(*source, clip, pitch, loop, volume);
  }
  return nullptr;
}

void SoundController::StopLoopSound(const Clip& clip) {
  if (!efxSource1) return;
  for (const Source& channel : EffectChannels()) {
    if (channel && channel->Clip() == clip) {
      channel->SetLoop(false);
      return;
    }
  }
}

void SoundController::PlayMusic(const Clip& clip, bool loop) {
  if (!musicSource) return;
  if (!SoundSettings::soundOn) musicSource->SetVolume(0.0f);
  musicSource->SetClip(clip);
  musicSource->SetLoop(loop);
  musicSource->Play();
}

void SoundController::StopMusic() {
  if (!musicSource) return;
  StoppedMusic = musicSource->Clip();
  musicSource->Stop();
}

void SoundController::ReplayMusic() {
  if (!StoppedMusic || !musicSource) return;
  musicSource->SetClip(StoppedMusic);
  musicSource->Play();
}

void SoundController::Mute() {
  if (musicSource) musicSource->SetVolume(0.0f);
}

void SoundController::Unmute() {
  if (musicSource) musicSource->SetVolume(1.0f);
}

void SoundController::FadeMusic(float to, float duration, bool revertOrigin, float from) {
  if (!musicSource) return;
  if (from >= 0.0f) musicSource->SetVolume(from);
  const float startVolume = musicSource->Volume();
  engine::TweenManager& tweens = engine::Engine::Current().Tweens();
  tweens.Cancel(fadeTweenId_);
  Source music = musicSource;
  fadeTweenId_ = tweens
                     .Value(&Owner(), startVolume, to, duration,
                            [music](float volume) {
                              if (music) music->SetVolume(volume);
                            })
                     .SetOnComplete([this, to, revertOrigin, startVolume] {
                       fadeTweenId_ = -1;
                       if (to == 0.0f) StopMusic();
                       if (revertOrigin && musicSource) musicSource->SetVolume(startVolume);
                     })
                     .Id();
}

void SoundController::StopAllSounds() {
  for (const Source& channel : EffectChannels()) {
    if (channel) channel->Stop();
  }
}

void SoundController::PauseSounds() {
  for (const Source& channel : EffectChannels()) {
    if (channel) channel->Pause();
  }
}

void SoundController::UnpauseSounds() {
  for (const Source& channel : EffectChannels()) {
    if (channel) channel->UnPause();
  }
}

}  // namespace flingblade
