#include "platform/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr int kDeviceChannels = 2;
constexpr int kFirstChannelCount = 32;
constexpr int kMaximumChannelCount = 256;

int PitchKey(float pitch) {
  return static_cast<int>(std::lround(pitch * 1000.0f));
}

}  // namespace

// The clip resampled to the device rate at one pitch, as interleaved 16-bit stereo.
struct MixerAudioBackend::ConvertedChunk {
  std::weak_ptr<const AudioClip> source;
  std::vector<Sint16> pcm;
  Mix_Chunk chunk{};
};

MixerAudioBackend::MixerAudioBackend() {
  std::string error;
  mixer_ = MixerLibrary::Load(&error);
  if (!mixer_) {
    Log::Warning("sound: {}; the game runs silent", error);
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("sound: no audio device ({}); the game runs silent", SDL_GetError());
    return;
  }
  // No format changes allowed: SDL converts to the device, so every chunk can be built in one
  // known format.
  if (mixer_->OpenAudioDevice(deviceRate_, AUDIO_S16SYS, kDeviceChannels, 1024, nullptr, 0) != 0) {
    Log::Warning("sound: the mixer could not open the audio device ({}); the game runs silent",
                 SDL_GetError());
    // Shut down at the end, not now: shutting SDL's audio down joins its device watcher, which
    // sleeps in 100 ms steps, and that wait would land in the first frame.
    audioUp_ = true;
    return;
  }
  opened_ = audioUp_ = true;
  owners_.assign(static_cast<size_t>(mixer_->AllocateChannels(kFirstChannelCount)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
  if (opened_) {
    // Channels must be silent before the chunks they read are freed.
    mixer_->HaltChannel(-1);
    voices_.clear();
    chunks_.clear();
    mixer_->CloseAudio();
  }
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double MixerAudioBackend::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

std::shared_ptr<MixerAudioBackend::ConvertedChunk> MixerAudioBackend::ChunkFor(
    const std::shared_ptr<const AudioClip>& clip, float pitch) {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    // Entries of freed clips go once no voice holds them: a new clip may reuse the address.
    const bool stale = it->second->source.expired() && it->second.use_count() == 1;
    it = stale ? chunks_.erase(it) : std::next(it);
  }
  const auto key = std::make_pair(clip.get(), PitchKey(pitch));
  if (auto it = chunks_.find(key); it != chunks_.end() && !it->second->source.expired()) {
    return it->second;
  }

  auto converted = std::make_shared<ConvertedChunk>();
  converted->source = clip;
  const std::vector<float>& samples = clip->Samples();
  const size_t frames = clip->Frames();
  const int channels = clip->Channels();
  // Source frames advanced per device frame: a higher pitch walks the clip faster.
  const double step = clip->SampleRate() * static_cast<double>(pitch) / deviceRate_;
  const size_t outFrames = step > 0 ? static_cast<size_t>(std::ceil(frames / step)) : 0;
  converted->pcm.resize(outFrames * kDeviceChannels);
  auto sampleAt = [&](size_t frame, int channel) {
    return samples[std::min(frame, frames - 1) * channels + std::min(channel, channels - 1)];
  };
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = i * step;
    const size_t frame = static_cast<size_t>(at);
    const float t = static_cast<float>(at - frame);
    for (int c = 0; c < kDeviceChannels; ++c) {
      const float value = sampleAt(frame, c) * (1.0f - t) + sampleAt(frame + 1, c) * t;
      converted->pcm[i * kDeviceChannels + c] =
          static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
  }
  converted->chunk.allocated = 0;
  converted->chunk.abuf = reinterpret_cast<Uint8*>(converted->pcm.data());
  converted->chunk.alen = static_cast<Uint32>(converted->pcm.size() * sizeof(Sint16));
  converted->chunk.volume = MIX_MAX_VOLUME;
  chunks_[key] = converted;
  return converted;
}

int MixerAudioBackend::FreeChannel() {
  for (size_t channel = 0; channel < owners_.size(); ++channel) {
    if (!mixer_->Playing(static_cast<int>(channel))) return static_cast<int>(channel);
  }
  if (owners_.size() >= static_cast<size_t>(kMaximumChannelCount)) return -1;
  const int first = static_cast<int>(owners_.size());
  owners_.resize(static_cast<size_t>(mixer_->AllocateChannels(first * 2)), 0);
  return static_cast<int>(owners_.size()) > first ? first : -1;
}

VoiceId MixerAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip,
                                 const VoiceSettings& settings) {
  if (!opened_ || !clip || clip->Frames() == 0) return 0;
  const int channel = FreeChannel();
  if (channel < 0) {
    Log::Warning("sound: all {} mixer channels are busy; '{}' is not played", owners_.size(),
                 clip->Name());
    return 0;
  }
  std::shared_ptr<ConvertedChunk> chunk = ChunkFor(clip, settings.pitch);
  if (chunk->pcm.empty()) return 0;
  // The voice that had this channel has ended; dropping it releases its chunk.
  voices_.erase(owners_[channel]);
  mixer_->Volume(channel, static_cast<int>(std::lround(std::clamp(settings.volume, 0.0f, 1.0f) *
                                                       MIX_MAX_VOLUME)));
  if (mixer_->PlayChannelTimed(channel, &chunk->chunk, settings.loop ? -1 : 0, -1) < 0) {
    Log::Warning("sound: '{}' could not start ({})", clip->Name(), SDL_GetError());
    return 0;
  }
  if (held_) mixer_->Pause(channel);
  const VoiceId id = nextId_++;
  owners_[channel] = id;
  Voice voice{channel, std::move(chunk),
              VoiceTimeline(clip->Length(), settings.pitch, settings.loop, Now())};
  if (held_) voice.timeline.SetHeld(true, Now());
  voices_.emplace(id, std::move(voice));
  return id;
}

MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

bool MixerAudioBackend::Sounding(const Voice& voice) const {
  return owners_[voice.channel] != 0 && Find(owners_[voice.channel]) == &voice &&
         mixer_->Playing(voice.channel);
}

void MixerAudioBackend::Stop(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice) return;
  if (Sounding(*voice)) mixer_->HaltChannel(voice->channel);
  owners_[voice->channel] = 0;
  voices_.erase(id);
}

void MixerAudioBackend::Pause(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice || !Sounding(*voice) || voice->timeline.Paused()) return;
  voice->timeline.SetPaused(true, Now());
  mixer_->Pause(voice->channel);
}

void MixerAudioBackend::Resume(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice || !Sounding(*voice) || !voice->timeline.Paused()) return;
  voice->timeline.SetPaused(false, Now());
  if (!held_) mixer_->Resume(voice->channel);
}

bool MixerAudioBackend::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && Sounding(*voice) && !voice->timeline.Paused();
}

double MixerAudioBackend::Position(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && Sounding(*voice) ? voice->timeline.Position(Now()) : 0.0;
}

void MixerAudioBackend::SetVolume(VoiceId id, float volume) {
  Voice* voice = Find(id);
  if (!voice || !Sounding(*voice)) return;
  mixer_->Volume(voice->channel,
                 static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::ScheduleEnd(Voice& voice) {
  const double remaining = voice.timeline.RemainingClockSeconds(Now());
  // The mixer checks expiry once per device buffer, so the end lands within one buffer of the
  // end of the pass; 0 cancels an earlier expiry.
  const int ticks =
      remaining < 0 ? 0 : std::max(1, static_cast<int>(std::lround(remaining * 1000)));
  mixer_->ExpireChannel(voice.channel, ticks);
}

void MixerAudioBackend::SetLoop(VoiceId id, bool loop) {
  Voice* voice = Find(id);
  if (!voice || !Sounding(*voice)) return;
  // A voice started without a loop has a mixer pass of one; it cannot be made to repeat, only a
  // voice started looping can be told to stop at the end of its pass.
  voice->timeline.SetLoop(loop, Now());
  ScheduleEnd(*voice);
}

void MixerAudioBackend::PauseAll(bool paused) {
  if (!opened_ || paused == held_) return;
  held_ = paused;
  const double now = Now();
  for (auto& [id, voice] : voices_) {
    if (!Sounding(voice)) continue;
    voice.timeline.SetHeld(paused, now);
    if (paused) {
      mixer_->Pause(voice.channel);
    } else if (!voice.timeline.Paused()) {
      mixer_->Resume(voice.channel);
    }
  }
}

}  // namespace engine
