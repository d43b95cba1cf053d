#pragma once
// A mono buffer that synthesised sounds are mixed into, then turned into an AudioClip.
//
//   SynthTrack track(0.4, 44100);
//   NoiseGenerator noise(7);
//   const Envelope level = Envelope::Percussive(0.005, 0.3);
//   track.Render(0.0, 0.4, [&](double t) { return noise.White() * level.At(t); });
//   auto clip = track.ToClip("hit", 0.9f);
//
// A looping track wraps what is rendered past its end round to its start, so the tails of the
// last notes of a music loop sound over its first beat instead of being cut off.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class SynthTrack {
 public:
  SynthTrack(double seconds, int sampleRate, bool looping = false);

  int SampleRate() const { return sampleRate_; }
  double Length() const { return static_cast<double>(samples_.size()) / sampleRate_; }
  const std::vector<float>& Samples() const { return samples_; }

  // Adds voice(t) for t from 0 over duration seconds, starting at start seconds of the track.
  // What falls past the end is dropped, or wrapped for a looping track.
  void Render(double start, double duration, const std::function<float(double t)>& voice);
  // Adds another track (same sample rate) at start seconds, scaled by gain.
  void Mix(const SynthTrack& other, double start, float gain = 1.0f);
  // Passes every sample through fn (a filter, a distortion).
  void Apply(const std::function<float(float)>& fn);

  float Peak() const;
  // A clip scaled so that its loudest sample is at peak (a silent track stays silent).
  std::shared_ptr<AudioClip> ToClip(std::string name, float peak = 0.9f) const;

 private:
  int sampleRate_;
  bool looping_;
  std::vector<float> samples_;
};

}  // namespace engine
