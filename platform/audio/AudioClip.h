#pragma once
// A sound in memory: interleaved float samples in [-1, 1], one or two channels. Clips are made by
// code (the synthesiser) or read from WAV files through Resources ("sounds/door" reads
// assets/sounds/door.wav). A clip never changes once a source may play it: the mixer backend
// keeps converted copies keyed by the clip.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  // Frames: one sample of every channel.
  size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  double Length() const { return static_cast<double>(Frames()) / sampleRate_; }
  const std::vector<float>& Samples() const { return samples_; }

  // Reads any WAV that SDL understands (PCM 8/16/32 bit, float, ADPCM); nullptr with the reason.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string* error);
  // Writes 16-bit PCM; false with the reason.
  bool SaveWav(const std::string& file, std::string* error) const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace engine
