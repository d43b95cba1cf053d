#pragma once
// A sound in memory: interleaved float samples in [-1, 1], one or two channels. Clips are made by
// code (the synthesiser) or read from WAV files through Resources ("sounds/door" reads
// assets/sounds/door.wav). A clip never changes once a source may play it: the mixer backend
// keeps converted copies keyed by the clip.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  // A clip of a known length whose samples are read when first needed (a headless run plays
  // nothing, so it never reads them). read() must give frames x channels samples; a shorter or
  // longer result is cut or padded with silence.
  AudioClip(std::string name, int sampleRate, int channels, size_t frames,
            std::function<std::vector<float>()> read);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  // Frames: one sample of every channel.
  size_t Frames() const { return frames_; }
  double Length() const { return static_cast<double>(Frames()) / sampleRate_; }
  const std::vector<float>& Samples() const {
    if (read_) ReadSamples();
    return samples_;
  }
  bool SamplesRead() const { return !read_; }

  // Reads any WAV that SDL understands (PCM 8/16/32 bit, float, ADPCM); nullptr with the reason.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string* error);
  // The same clip, but a 16-bit PCM file (what SaveWav writes) is read from its header now and
  // its samples when first needed; any other kind is read at once.
  static std::shared_ptr<AudioClip> OpenWav(const std::string& file, std::string* error);
  // Writes 16-bit PCM; false with the reason.
  bool SaveWav(const std::string& file, std::string* error) const;

 private:
  void ReadSamples() const;

  std::string name_;
  int sampleRate_;
  int channels_;
  size_t frames_;
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> read_;
};

}  // namespace engine
