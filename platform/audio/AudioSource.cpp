/*
 * Drives one backend voice on behalf of a component. Play stops the old voice and stores the id of
 * the new one in voice_, where 0 means none; the other calls act on that id and do nothing without
 * it. The backend is looked up on each use, so a missing engine or sound system is tolerated.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

namespace engine {

AudioBackend* AudioSource::Backend() const {
  AudioSystem* system = Engine::Exists() ? Engine::Current().FindSystem<AudioSystem>() : nullptr;
  return system ? &system->Backend() : nullptr;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioBackend* backend = voice_ ? Backend() : nullptr)
    backend->SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetPitch(float pitch) {
  // Zero is the lower limit and there is no upper one.
  pitch_ = std::max(0.0f, pitch);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioBackend* backend = voice_ ? Backend() : nullptr) backend->SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Muting sets the voice's volume to zero and leaves it running, so unmuting returns at volume_
  // and at the place the sound has reached by then.
  if (AudioBackend* backend = voice_ ? Backend() : nullptr)
    backend->SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
  // Stopping comes before the clip check, so Play on a source without a clip still silences the
  // old sound.
  Stop();
  if (!clip_) {
    Log::Warning("sound: the audio source on '{}' has no clip to play", Owner().Name());
    return;
  }
  Trace::Write("sound", {{"clip", clip_->Name()},
                         {"object", Owner().Name()},
                         {"volume", EffectiveVolume()},
                         {"pitch", pitch_},
                         {"loop", loop_}});
  AudioBackend* backend = Backend();
  if (!backend) {
    Log::Error("sound: '{}' cannot play '{}': the sound system is not installed", Owner().Name(),
               clip_->Name());
    return;
  }
  // Start returns 0 when it cannot play, which leaves the source without a voice.
  voice_ = backend->Start(clip_, {EffectiveVolume(), pitch_, loop_});
}

void AudioSource::Stop() {
  if (!voice_) return;
  if (AudioBackend* backend = Backend()) backend->Stop(voice_);
  // Clearing the id makes a second Stop harmless, as when OnDestroy follows OnDisable.
  voice_ = 0;
}

void AudioSource::Pause() {
  if (AudioBackend* backend = voice_ ? Backend() : nullptr) backend->Pause(voice_);
}

void AudioSource::UnPause() {
  if (AudioBackend* backend = voice_ ? Backend() : nullptr) backend->Resume(voice_);
}

bool AudioSource::IsPlaying() const {
  AudioBackend* backend = voice_ ? Backend() : nullptr;
  return backend && backend->IsPlaying(voice_);
}

double AudioSource::PlaybackTime() const {
  AudioBackend* backend = voice_ ? Backend() : nullptr;
  return backend ? backend->Position(voice_) : 0.0;
}

void AudioSource::OnEnable() {
  // This runs on every enable, so a source that is disabled and enabled again restarts its clip
  // from the beginning.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
