/*
 * Holds sound samples as interleaved floats and moves them between memory and WAV files. LoadWav
 * decodes a whole file through SDL, while OpenWav takes only the format and length from a 16-bit
 * PCM header and hands the clip a function that calls LoadWav later. The first call to Samples
 * runs that function through ReadSamples; name, rate and frame count are known before then.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      samples_(std::move(samples)) {
  // A trailing partial frame would make every frame index after it read the wrong channel.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
  // Seven stereo samples are cut to six above, which gives three frames.
  frames_ = samples_.size() / static_cast<size_t>(channels_);
}

// The frame count is taken as given, so Length works before anything is read. read must hold a
// function, since its presence is the sign that the samples are still due.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, size_t frames,
                     std::function<std::vector<float>()> read)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      frames_(frames),
      read_(std::move(read)) {}

// Taking read_ out before calling it makes the read happen once and frees what the function
// captured. The resize keeps the samples in step with frames_, so an empty result from a failed
// read becomes silence of the announced length.
void AudioClip::ReadSamples() const {
  samples_ = std::exchange(read_, nullptr)();
  samples_.resize(frames_ * static_cast<size_t>(channels_), 0.0f);
}

namespace {

// Strips the folder and the last extension: "assets/sounds/door.wav" gives "door", and
// "step.a.wav" gives "step.a".
std::string ClipName(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

std::uint32_t LittleEndian(const char* bytes, int count) {
  std::uint32_t value = 0;
  // Starts from the last byte, the most significant: 44 AC 00 00 in hex becomes 0xAC44, or 44100.
  // The cast to an unsigned byte stops values from 0x80 up from being sign-extended over the other
  // bits.
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

// The format and the data's size of a 16-bit PCM file; false for any other kind.
bool ReadPcm16Header(const std::string& file, int& rate, int& channels, size_t& dataBytes) {
  std::ifstream in(file, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool format = false;
  // Walks the chunks, each an id of four bytes and a size of four, until the data chunk. A data
  // chunk met before the format chunk is refused, because format is still false.
  for (char chunk[8]; in.read(chunk, 8);) {
    const std::uint32_t size = LittleEndian(chunk + 4, 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return false;
      if (LittleEndian(fmt, 2) != 1 || LittleEndian(fmt + 14, 2) != 16) return false;
      channels = static_cast<int>(LittleEndian(fmt + 2, 2));
      rate = static_cast<int>(LittleEndian(fmt + 4, 4));
      format = channels >= 1 && channels <= 2 && rate > 0;
      if (!format) return false;
      // Skips what is left of a longer format chunk, plus the pad byte that follows a chunk of odd
      // size. A size of 18 skips 2 bytes.
      in.seekg(size - 16 + size % 2, std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      dataBytes = size;
      return format && size > 0;
    } else {
      in.seekg(size + size % 2, std::ios::cur);
    }
  }
  return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    if (error) *error = "sound file '" + file + "': " + why;
    return nullptr;
  };
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &format, &data, &length)) return fail(SDL_GetError());
  // Files with more than two channels are mixed down to stereo by the conversion. The rate is left
  // as it is, so the number of frames does not change.
  const int channels = std::min<int>(format.channels, 2);
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, format.format, format.channels, format.freq, AUDIO_F32SYS,
                        channels, format.freq) < 0) {
    SDL_FreeWAV(data);
    return fail(SDL_GetError());
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 8-bit
  // samples grow fourfold as floats.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(1, convert.len_mult));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  convert.buf = buffer.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) < 0) return fail(SDL_GetError());
  // len_cvt is filled in by the conversion, so without one the original length counts.
  const size_t bytes = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
  std::vector<float> samples(bytes / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  if (samples.empty()) return fail("it holds no samples");
  return std::make_shared<AudioClip>(ClipName(file), format.freq, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::OpenWav(const std::string& file, std::string* error) {
  int rate = 0, channels = 0;
  size_t dataBytes = 0;
  if (!ReadPcm16Header(file, rate, channels, dataBytes)) return LoadWav(file, error);
  // Two bytes per sample and channel: 176400 data bytes in stereo make 44100 frames.
  const size_t frames = dataBytes / (2 * static_cast<size_t>(channels));
  // The path is captured by value because the function runs long after this call has returned. By
  // then no caller is left to take an error, so a failure is logged.
  return std::make_shared<AudioClip>(ClipName(file), rate, channels, frames, [file] {
    std::string reason;
    std::shared_ptr<AudioClip> clip = LoadWav(file, &reason);
    if (!clip) {
      Log::Error("{}; the sound plays silent", reason);
      return std::vector<float>();
    }
    return clip->Samples();
  });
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
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk and
  // 8 for the data header make 36.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // integer PCM
  PutLittleEndian(out, static_cast<uint32_t>(channels_), 2);
  PutLittleEndian(out, static_cast<uint32_t>(sampleRate_), 4);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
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
