#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include <SDL.h>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      samples_(std::move(samples)) {
  // A trailing partial frame would make every frame index after it read the wrong channel.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    if (error) *error = "sound file '" + file + "': " + why;
    return nullptr;
  };
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &format, &data, &length)) return fail(SDL_GetError());
  const int channels = std::min<int>(format.channels, 2);
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, format.format, format.channels, format.freq, AUDIO_F32SYS,
                        channels, format.freq) < 0) {
    SDL_FreeWAV(data);
    return fail(SDL_GetError());
  }
  std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(1, convert.len_mult));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  convert.buf = buffer.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) < 0) return fail(SDL_GetError());
  const size_t bytes = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
  std::vector<float> samples(bytes / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  if (samples.empty()) return fail("it holds no samples");
  const size_t slash = file.find_last_of('/');
  std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return std::make_shared<AudioClip>(std::move(name), format.freq, channels, std::move(samples));
}

namespace {

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool AudioClip::SaveWav(const std::string& file, std::string* error) const {
  std::ofstream out(file, std::ios::binary);
  if (!out) {
    if (error) *error = "cannot write the sound file '" + file + "'";
    return false;
  }
  const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // integer PCM
  PutLittleEndian(out, static_cast<uint32_t>(channels_), 2);
  PutLittleEndian(out, static_cast<uint32_t>(sampleRate_), 4);
  PutLittleEndian(out, static_cast<uint32_t>(sampleRate_ * channels_ * 2), 4);
  PutLittleEndian(out, static_cast<uint32_t>(channels_ * 2), 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (float sample : samples_) {
    const auto value =
        static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(out, static_cast<uint16_t>(value), 2);
  }
  if (!out) {
    if (error) *error = "writing the sound file '" + file + "' failed";
    return false;
  }
  return true;
}

}  // namespace engine
