/*
 * Sums sounds into a mono sample buffer and copies it out as a clip. Mix goes through Render, so
 * wrapping or dropping at the track's edges is decided in one place. Samples are not limited while
 * sounds add up; the level is set only in ToClip, which leaves the track itself unchanged.
 */
#include "platform/audio/SynthTrack.h"

#include <algorithm>
#include <cmath>

namespace engine {

SynthTrack::SynthTrack(double seconds, int sampleRate, bool looping)
    : sampleRate_(std::max(1, sampleRate)),
      looping_(looping),
      samples_(static_cast<size_t>(std::max(0.0, std::round(seconds * sampleRate_)))) {}

void SynthTrack::Render(double start, double duration,
                        const std::function<float(double t)>& voice) {
  // An empty buffer would make the modulo below divide by zero.
  if (samples_.empty()) return;
  const long long first = std::llround(start * sampleRate_);
  const long long count = std::llround(duration * sampleRate_);
  const long long size = static_cast<long long>(samples_.size());
  for (long long i = 0; i < count; ++i) {
    long long at = first + i;
    if (looping_) {
      at %= size;
      // A C++ remainder keeps the sign of the dividend: with size 10, -3 stays -3 and becomes 7
      // here.
      if (at < 0) at += size;
    } else if (at < 0 || at >= size) {
      // The voice is still called: oscillators and filters keep state from sample to sample.
      voice(static_cast<double>(i) / sampleRate_);
      continue;
    }
    samples_[static_cast<size_t>(at)] += voice(static_cast<double>(i) / sampleRate_);
  }
}

void SynthTrack::Mix(const SynthTrack& other, double start, float gain) {
  size_t i = 0;
  // The index stays in step only because Render calls the voice for dropped samples too.
  Render(start, other.Length(), [&](double) { return other.samples_[i++] * gain; });
}

void SynthTrack::Apply(const std::function<float(float)>& fn) {
  for (float& sample : samples_) sample = fn(sample);
}

float SynthTrack::Peak() const {
  float peak = 0.0f;
  for (float sample : samples_) peak = std::max(peak, std::abs(sample));
  return peak;
}

std::shared_ptr<AudioClip> SynthTrack::ToClip(std::string name, float peak) const {
  const float loudest = Peak();
  const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
  std::vector<float> scaled(samples_.size());
  std::transform(samples_.begin(), samples_.end(), scaled.begin(),
                 [gain](float sample) { return sample * gain; });
  return std::make_shared<AudioClip>(std::move(name), sampleRate_, 1, std::move(scaled));
}

}  // namespace engine
