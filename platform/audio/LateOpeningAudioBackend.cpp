/*
 * Stands in for a device that arrives later. Before Open, calls edit records in waiting_; Open
 * replays those records on the device, and from then on calls are forwarded with their ids
 * translated through startedOnOpen_. A voice id of 0 means no voice throughout.
 */
#include "platform/audio/LateOpeningAudioBackend.h"

namespace engine {

namespace {

// Ids of voices started before the device opened live apart from the device's own ids, which
// count up from 1, so the two never meet.
constexpr VoiceId kWaitingIdBit = VoiceId{1} << 63;

bool IsWaitingId(VoiceId voice) {
  return (voice & kWaitingIdBit) != 0;
}

}  // namespace

void LateOpeningAudioBackend::Open(std::unique_ptr<AudioBackend> device) {
  if (device_ || !device) return;
  device_ = std::move(device);
  // The hold goes first, so that the device already knows of it when the waiting voices start and
  // they stay silent in the background.
  if (held_) device_->PauseAll(true);
  for (const auto& [id, voice] : waiting_) {
    const VoiceId started = device_->Start(voice.clip, voice.settings);
    // A voice the device refused gets no entry, so DeviceId gives 0 for it and later calls on its
    // id do nothing.
    if (!started) continue;
    if (voice.paused) device_->Pause(started);
    startedOnOpen_[id] = started;
  }
  waiting_.clear();
}

// The first waiting voice has the id 2^63 + 1; if the device started it as 1, this turns the
// former into 1. An id without the top bit passes through unchanged.
VoiceId LateOpeningAudioBackend::DeviceId(VoiceId voice) const {
  if (!IsWaitingId(voice)) return voice;
  auto it = startedOnOpen_.find(voice);
  return it == startedOnOpen_.end() ? 0 : it->second;
}

LateOpeningAudioBackend::WaitingVoice* LateOpeningAudioBackend::Waiting(VoiceId voice) {
  auto it = waiting_.find(voice);
  return it == waiting_.end() ? nullptr : &it->second;
}

VoiceId LateOpeningAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip,
                                       const VoiceSettings& settings) {
  if (device_) return device_->Start(clip, settings);
  if (!clip || clip->Frames() == 0) return 0;
  // The counter rises below the fixed top bit, so the order of keys in waiting_ is the order of
  // starting, which Open follows.
  const VoiceId id = kWaitingIdBit | nextWaitingId_++;
  waiting_.emplace(id, WaitingVoice{clip, settings});
  return id;
}

void LateOpeningAudioBackend::Stop(VoiceId voice) {
  if (!device_) {
    waiting_.erase(voice);
    return;
  }
  if (const VoiceId id = DeviceId(voice)) device_->Stop(id);
  // Forgetting the translation makes the old id read as no voice; for an id of the device's own
  // there is nothing to erase.
  startedOnOpen_.erase(voice);
}

void LateOpeningAudioBackend::Pause(VoiceId voice) {
  if (!device_) {
    if (WaitingVoice* waiting = Waiting(voice)) waiting->paused = true;
    return;
  }
  if (const VoiceId id = DeviceId(voice)) device_->Pause(id);
}

void LateOpeningAudioBackend::Resume(VoiceId voice) {
  if (!device_) {
    if (WaitingVoice* waiting = Waiting(voice)) waiting->paused = false;
    return;
  }
  if (const VoiceId id = DeviceId(voice)) device_->Resume(id);
}

bool LateOpeningAudioBackend::IsPlaying(VoiceId voice) const {
  if (!device_) {
    auto it = waiting_.find(voice);
    // No time passes for a waiting voice: even a short sound reads as playing until Open, and then
    // plays in full.
    return it != waiting_.end() && !it->second.paused;
  }
  const VoiceId id = DeviceId(voice);
  return id && device_->IsPlaying(id);
}

double LateOpeningAudioBackend::Position(VoiceId voice) const {
  if (!device_) return 0.0;
  const VoiceId id = DeviceId(voice);
  return id ? device_->Position(id) : 0.0;
}

void LateOpeningAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (!device_) {
    if (WaitingVoice* waiting = Waiting(voice)) waiting->settings.volume = volume;
    return;
  }
  if (const VoiceId id = DeviceId(voice)) device_->SetVolume(id, volume);
}

void LateOpeningAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (!device_) {
    // As on a device, a voice started without a loop cannot be made to repeat.
    if (WaitingVoice* waiting = Waiting(voice)) waiting->settings.loop &= loop;
    return;
  }
  if (const VoiceId id = DeviceId(voice)) device_->SetLoop(id, loop);
}

void LateOpeningAudioBackend::PauseAll(bool paused) {
  // Kept apart from each voice's own paused flag, so a voice paused by itself stays paused when
  // the hold is lifted before Open.
  held_ = paused;
  if (device_) device_->PauseAll(paused);
}

}  // namespace engine
